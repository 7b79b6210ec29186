#include "CdxTestUtil.h"

#include <QString>
#include <QStringList>

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "platform/xbase/Xbase.h"

namespace cdxtest {

std::vector<Entry> walk(xbase::CdxTag& tag, bool backwards)
{
    std::vector<Entry> out;
    int rc = backwards ? tag.bottom() : tag.top();
    while (rc == r4success) {
        out.emplace_back(std::string(tag.currentKey()), tag.currentRecNo());
        rc = backwards ? tag.previous() : tag.next();
    }
    return out;
}

std::vector<std::uint32_t> recNos(const std::vector<Entry>& entries)
{
    std::vector<std::uint32_t> out;
    for (const auto& e : entries)
        out.push_back(e.second);
    return out;
}

std::vector<std::uint32_t> perlOrder(const std::string& file, const std::string& tag, int* status)
{
    const QString script = QStringLiteral(
        "my $i = XBase::Index->new($ARGV[0], tag => $ARGV[1], type => 'char') or die XBase::Index->errstr;"
        "$i->prepare_select; while (my ($k, $v) = $i->fetch) { print \"$v\\n\" }");
    const QByteArray out = kftest::runCommand(QStringLiteral("perl"),
        { QStringLiteral("-MXBase::Index"), QStringLiteral("-e"), script, QString::fromStdString(file),
            QString::fromStdString(tag) },
        status);
    std::vector<std::uint32_t> recs;
    std::istringstream in(out.toStdString());
    std::uint32_t r = 0;
    while (in >> r)
        recs.push_back(r);
    return recs;
}

std::vector<std::uint32_t> checkedOrder(const std::string& file, const std::string& tag, int* status,
    std::string* output, const std::string& binaryTags)
{
    QStringList args { QStringLiteral(KF_CDX_CHECK_SCRIPT), QStringLiteral("--strict-space"),
        QStringLiteral("--order") };
    if (!binaryTags.empty())
        args << QStringLiteral("--binary") << QString::fromStdString(binaryTags);
    args << QString::fromStdString(file);
    const std::string out
        = kftest::runCommand(QStringLiteral("/usr/bin/python3"), args, status).toStdString();
    if (output)
        *output = out;
    std::vector<std::uint32_t> recs;
    const std::string head = "order " + tag + ":";
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(head, 0) != 0)
            continue;
        std::istringstream in(line.substr(head.size()));
        std::uint32_t r = 0;
        while (in >> r)
            recs.push_back(r);
    }
    return recs;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t get32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

void put32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

void putBig32(std::string& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

} // namespace cdxtest
