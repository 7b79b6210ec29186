#include "XbaseTestUtil.h"

#include "TestSupport.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace xbtest {

std::string ErrorLog::describe() const
{
    std::string s;
    for (const Entry& e : entries)
        s += std::to_string(e.code) + " (" + std::to_string(e.location) + "): " + e.text + "\n";
    return s;
}

std::string rtrim(const std::string& s)
{
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

namespace {

std::string unescape(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 'f' ? '\f' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::map<std::string, ManifestTable> readManifest(const std::string& path)
{
    std::map<std::string, ManifestTable> tables;
    std::istringstream in(readBytes(path));
    std::string line;
    ManifestTable* cur = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("table ", 0) == 0) {
            std::istringstream ls(line.substr(6));
            std::string name, word;
            long count = 0;
            ls >> name >> word >> count;
            cur = &tables[name];
            cur->name = name;
            cur->records = count;
        } else if (cur && line.rfind("  rec ", 0) == 0) {
            ManifestRecord r;
            const auto colon = line.find(':');
            std::istringstream head(line.substr(6, colon - 6));
            head >> r.recNo;
            r.deleted = line.substr(0, colon).find("deleted") != std::string::npos;
            std::size_t pos = colon + 1;
            while (true) {
                const auto eq = line.find("=<", pos);
                if (eq == std::string::npos)
                    break;
                const auto nameStart = line.rfind(' ', eq) + 1;
                const auto close = line.find("> ", eq);
                const auto end = close == std::string::npos ? line.rfind('>') : close;
                r.values.emplace_back(
                    line.substr(nameStart, eq - nameStart), unescape(line.substr(eq + 2, end - eq - 2)));
                pos = end + 1;
            }
            cur->rows.push_back(std::move(r));
        } else if (cur && line.rfind("  tag ", 0) == 0) {
            ManifestTag t;
            const auto eq = line.find(" = ");
            t.name = line.substr(6, eq - 6);
            const auto forPos = line.find(" for ");
            const auto keyPos = line.find(" keylen ");
            t.expression = line.substr(eq + 3, (forPos == std::string::npos ? keyPos : forPos) - eq - 3);
            if (forPos != std::string::npos)
                t.filter = line.substr(forPos + 5, keyPos - forPos - 5);
            const auto orderPos = line.find(" order:");
            t.keyLen = std::stoi(line.substr(keyPos + 8, orderPos - keyPos - 8));
            std::istringstream os(line.substr(orderPos + 7));
            long n = 0;
            while (os >> n)
                t.order.push_back(n);
            cur->tags.push_back(std::move(t));
        }
    }
    return tables;
}

std::string engineDump(DATA4* d, bool liveFirst)
{
    TAG4* saved = d4tagSelected(d);
    d4tagSelect(d, nullptr);
    std::string live;
    std::string dead;
    for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1)) {
        std::string line = d4deleted(d) ? "D" : "L";
        for (int j = 1; j <= d4numFields(d); ++j) {
            FIELD4* f = d4fieldJ(d, j);
            const std::string raw = f4str(f);
            std::string v;
            switch (f4type(f)) {
            case 'N':
            case 'F':
                if (!rtrim(raw).empty()) {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "%.4f", f4double(f));
                    v = buf;
                }
                break;
            case 'D':
                v = rtrim(raw);
                break;
            case 'L':
                v = raw == "T" || raw == "t" || raw == "Y" || raw == "y"     ? "T"
                    : (raw == "F" || raw == "f" || raw == "N" || raw == "n") ? "F"
                                                                             : "";
                break;
            case 'M':
                v = escape(rtrim(f4memoStr(f)));
                break;
            default:
                v = escape(rtrim(raw));
            }
            line += "\t" + v;
        }
        line += "\n";
        (liveFirst && d4deleted(d) ? dead : live) += line;
    }
    d4tagSelect(d, saved);
    return live + dead;
}

std::string readerDump(const std::string& reader, const std::string& dbfPath, int* status)
{
    const QByteArray out = kftest::runCommand(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(KF_DBF_DUMP_SCRIPT), QString::fromStdString(reader),
            QString::fromStdString(dbfPath) },
        status);
    return out.toStdString();
}

std::vector<long> perlTagOrder(const std::string& cdxPath, const std::string& tag, int* status)
{
    const QString script = QStringLiteral(
        "use XBase::Index; my $i = XBase::Index->new($ARGV[0], tag => $ARGV[1], type => 'char') "
        "or die XBase::Index->errstr; $i->prepare_select; while (my ($k, $v) = $i->fetch) { print \"$v\\n\" "
        "}");
    const QByteArray out = kftest::runCommand(QStringLiteral("/usr/bin/perl"),
        { QStringLiteral("-e"), script, QString::fromStdString(cdxPath), QString::fromStdString(tag) },
        status);
    std::vector<long> order;
    std::istringstream in(out.toStdString());
    long n = 0;
    while (in >> n)
        order.push_back(n);
    return order;
}

CdxCheck checkCdx(const std::string& cdxPath, const std::vector<std::string>& extra)
{
    QStringList args { QStringLiteral(KF_CDX_CHECK_SCRIPT), QStringLiteral("--strict-space"),
        QStringLiteral("--order") };
    for (const std::string& a : extra)
        args << QString::fromStdString(a);
    args << QString::fromStdString(cdxPath);
    CdxCheck r;
    r.output = kftest::runCommand(QStringLiteral("/usr/bin/python3"), args, &r.status).toStdString();
    std::istringstream in(r.output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, name;
        words >> word >> name;
        if (word == "tag") {
            std::string label;
            long keys = 0;
            int depth = 0;
            words >> label >> keys >> label >> depth;
            r.keys[name] = keys;
            r.depth[name] = depth;
        } else if (word == "free") {
            r.freePages = std::stol(name);
        } else if (word == "order" && !name.empty()) {
            name.pop_back(); // the colon
            long rec = 0;
            while (words >> rec)
                r.order[name].push_back(rec);
        }
    }
    return r;
}

std::vector<long> engineTagOrder(DATA4* d, const std::string& tag)
{
    d4tagSelect(d, d4tag(d, tag));
    std::vector<long> order;
    for (int rc = d4top(d); rc == r4success; rc = d4skip(d, 1))
        order.push_back(d4recNo(d));
    return order;
}

std::vector<long> engineTagOrderBackward(DATA4* d, const std::string& tag)
{
    d4tagSelect(d, d4tag(d, tag));
    std::vector<long> order;
    for (int rc = d4bottom(d); rc == r4success; rc = d4skip(d, -1))
        order.push_back(d4recNo(d));
    std::reverse(order.begin(), order.end());
    return order;
}

} // namespace xbtest
