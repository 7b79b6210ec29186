#include "FuzzSupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace kffuzz {

namespace {

struct PrivateFolder {
    std::string path;
    PrivateFolder()
    {
        char pattern[] = "/tmp/kffuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made)
            std::abort();
        path = std::string(made) + "/";
    }
    ~PrivateFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

PrivateFolder& Private()
{
    static PrivateFolder folder;
    return folder;
}

} // namespace

const std::string& Folder()
{
    return Private().path;
}

std::string WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = Folder() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
    return path;
}

void ClearFolder()
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

namespace {

// The command line of the application; it outlives the application.
struct Arguments {
    int argc = 1;
    char name[13] = "kinfold-fuzz";
    char* argv[2] = { name, nullptr };
};

Arguments& TheArguments()
{
    static Arguments args;
    return args;
}

} // namespace

// The applications are never destroyed: at exit Qt's own statics may already
// be gone.
void EnsureQtApplication()
{
    if (!QCoreApplication::instance())
        (void)new QCoreApplication(TheArguments().argc, TheArguments().argv);
}

void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    (void)new QGuiApplication(TheArguments().argc, TheArguments().argv);
}

// Every LF of a file the writers made follows a CR, and no other control
// character than tab is in it.
void CheckLines(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            std::abort();
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
            std::abort();
    }
}

// Rich Text: ASCII, one group around the whole document, braces balanced
// outside escapes.
void CheckRichText(const QByteArray& rtf)
{
    CheckLines(rtf);
    if (!rtf.startsWith("{\\rtf1\\ansi"))
        std::abort();
    int depth = 0;
    qsizetype end = -1; // where the document's group closes
    for (qsizetype i = 0; i < rtf.size() && end < 0; ++i) {
        const char c = rtf[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            std::abort();
        if (c == '\\') {
            ++i; // the escaped character or the control word's first letter
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                end = i;
        }
    }
    if (end < 0 || !rtf.mid(end + 1).trimmed().isEmpty())
        std::abort(); // unbalanced, or text after the document's group
}

void CheckTextFile(const QByteArray& text)
{
    CheckLines(text);
    if (QString::fromUtf8(text).toUtf8() != text)
        std::abort(); // not UTF-8
}

// HTML: ASCII, every LF after a CR, no control character but tab; every
// "&" starts an entity or a character reference; markup never cut: each tag
// closes (its quoted values taken whole), no "<" inside a tag, and the
// title's end tag stands whole before the body.
void CheckHtml(const QByteArray& html)
{
    CheckLines(html);
    bool inTag = false;
    char quote = 0;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            std::abort();
        if (inTag) {
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                inTag = false;
            } else if (c == '<') {
                std::abort();
            }
            continue;
        }
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            std::abort();
        } else if (c == '&') {
            qsizetype j = i + 1;
            if (j < html.size() && html[j] == '#') {
                ++j;
                while (j < html.size() && html[j] >= '0' && html[j] <= '9')
                    ++j;
            } else {
                while (j < html.size() && html[j] >= 'a' && html[j] <= 'z')
                    ++j;
            }
            if (j == i + 1 || j >= html.size() || html[j] != ';')
                std::abort();
        }
    }
    if (inTag)
        std::abort();
    const qsizetype titleEnd = html.indexOf("</TITLE>");
    if (titleEnd < 0 || titleEnd > html.indexOf("<BODY") || html.indexOf("</TITLE>", titleEnd + 1) >= 0)
        std::abort();
    if (!html.endsWith("</BODY>\r\n</HTML>\r\n"))
        std::abort();
}

} // namespace kffuzz
