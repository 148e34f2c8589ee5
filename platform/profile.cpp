/*
 * Loads an INI file into sections of lines, lets callers read and change entries, and writes it
 * back in one step. Load opens the file and hands its bytes to Parse, which splits them into lines
 * and groups those under their section headers; MakeLine pulls each entry's key and value out of a
 * line. Get, Set and Remove find sections and keys without regard to case, and Set rewrites only
 * the value part of a line. Serialize joins the lines, each with its own ending, and Save writes
 * the result through QSaveFile.
 */
#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// Compares the names as UTF-8 Qt strings, so case folding covers more than ASCII letters.
bool sameName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Only spaces and tabs are trimmed, and a line holding nothing else gives an empty string.
std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The test is made on trimmed text, so "  [Main]  " is a header, and so is "[]", with an empty
// name.
bool isHeader(const std::string& text) {
    const std::string t = trimmed(text);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// The path as Qt names files: in the system's file-name encoding.
QString localName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace

IniProfile::LoadResult IniProfile::Load(const std::string& path) {
    // The old contents are cleared first, so a failed load leaves an empty profile.
    m_sections.clear();
    m_bom.clear();
    m_eol = "\n";
    const int fd = ::open(QFile::encodeName(localName(path)).constData(),
                          O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // Missing means only that no file exists; any other failure to open is Unreadable.
    if (fd < 0) return errno == ENOENT ? LoadResult::Missing : LoadResult::Unreadable;
    struct stat st {};
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return LoadResult::Unreadable;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return LoadResult::Unreadable;
    Parse(data.toStdString());
    return LoadResult::Loaded;
}

// Lines end at LF, CRLF or a lone CR; each keeps its own ending.
void IniProfile::Parse(std::string data) {
    // The byte-order mark is kept apart from the first line so that Serialize can put it back in
    // front.
    if (data.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        m_bom = kByteOrderMark;
        data.erase(0, kByteOrderMark.size());
    }
    bool eolSeen = false;
    // The headerless first section holds the lines before any header, and it exists even for an
    // empty file.
    m_sections.push_back({});
    for (size_t at = 0; at < data.size();) {
        const size_t end = std::min(data.find_first_of("\r\n", at), data.size());
        size_t next = end;
        // "\r\n" counts as one two-byte ending. "a\r\nb" gives the line "a" ending in "\r\n", then
        // "b" with no ending.
        if (end < data.size()) next += data.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        Line line = MakeLine(data.substr(at, end - at));
        line.eol = data.substr(end, next - end);
        // The first ending in the file becomes the ending of lines the program adds.
        if (!eolSeen && !line.eol.empty()) {
            m_eol = line.eol;
            eolSeen = true;
        }
        if (isHeader(line.text)) {
            const std::string t = trimmed(line.text);
            // The header line is kept as written, and the name is the text between the brackets,
            // trimmed: "[ Main ]" gives "Main".
            m_sections.push_back({trimmed(t.substr(1, t.size() - 2)), line, {}});
        } else {
            m_sections.back().lines.push_back(line);
        }
        at = next;
    }
}

IniProfile::Line IniProfile::MakeLine(std::string text) const {
    Line line{std::move(text), m_eol, {}, {}, 0};
    const size_t eq = line.text.find('=');
    const std::string t = trimmed(line.text);
    // A line whose first non-blank character is ';' is a comment even if it holds '='. The value
    // keeps its spaces: "a = b" gives the value " b".
    if (eq != std::string::npos && !t.empty() && t.front() != ';') {
        line.key = trimmed(line.text.substr(0, eq));
        line.valueAt = eq + 1;
        line.value = line.text.substr(line.valueAt);
    }
    return line;
}

IniProfile::Section* IniProfile::FindSection(const std::string& name) {
    for (Section& s : m_sections) {
        // The headerless section is never matched. With duplicate sections, the first one wins.
        if (s.header && sameName(s.name, name)) return &s;
    }
    return nullptr;
}

const IniProfile::Section* IniProfile::FindSection(const std::string& name) const {
    return const_cast<IniProfile*>(this)->FindSection(name);
}

const std::string* IniProfile::Get(const std::string& section, const std::string& key) const {
    if (const Section* s = FindSection(section)) {
        for (const Line& l : s->lines) {
            if (!l.key.empty() && sameName(l.key, key)) return &l.value;
        }
    }
    return nullptr;
}

bool IniProfile::CanHold(const std::string& value) {
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

void IniProfile::AddSection(const std::string& section) {
    if (!FindSection(section)) m_sections.push_back({section, MakeLine("[" + section + "]"), {}});
}

bool IniProfile::Set(const std::string& section, const std::string& key, const std::string& value) {
    // The check comes before AddSection, so a rejected value adds no section either.
    if (!CanHold(value)) return false;
    AddSection(section);
    Section* s = FindSection(section);
    for (Line& l : s->lines) {
        if (!l.key.empty() && sameName(l.key, key)) {
            // What precedes the value stays as written.
            if (l.value != value) l.text = l.text.substr(0, l.valueAt) + value;
            l.value = value;
            return true;
        }
    }
    // New entries go after the section's last entry, before trailing blanks.
    auto at = s->lines.end();
    while (at != s->lines.begin() && trimmed(std::prev(at)->text).empty()) --at;
    // Given "a=1" followed by two blank lines, the new entry goes straight after "a=1".
    s->lines.insert(at, MakeLine(key + "=" + value));
    return true;
}

void IniProfile::Remove(const std::string& section, const std::string& key) {
    if (Section* s = FindSection(section)) {
        auto& lines = s->lines;
        // Removes every line with that key, not only the first.
        lines.erase(
            std::remove_if(lines.begin(), lines.end(),
                           [&](const Line& l) { return !l.key.empty() && sameName(l.key, key); }),
            lines.end());
    }
}

std::string IniProfile::Serialize() const {
    std::string out = m_bom;
    bool endPending = false;  // the last line had no ending, and more follows
    const auto put = [&](const Line& l) {
        // A line without an ending gets one only when more follows, so a file without a final
        // newline still ends without one.
        if (endPending) out += m_eol;
        out += l.text + l.eol;
        endPending = l.eol.empty();
    };
    for (const Section& s : m_sections) {
        if (s.header) put(*s.header);
        for (const Line& l : s.lines) put(l);
    }
    return out;
}

bool IniProfile::Save(const std::string& path, std::string* pError) const {
    const QString name = localName(path);
    // Creates any missing parent folders first. If that fails, the open below fails and reports
    // it.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QSaveFile file(name);
    const std::string data = Serialize();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(data.data(), qint64(data.size())) != qint64(data.size()) || !file.commit()) {
        if (pError) *pError = file.errorString().toStdString();
        return false;
    }
    return true;
}

std::string AfxProfilePath(const std::string& name) {
    // A relative $XDG_CONFIG_HOME is invalid and so ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string dir;
    // Only an absolute $XDG_CONFIG_HOME is used.
    if (config && config[0] == '/') {
        dir = config;
    } else {
        const char* home = std::getenv("HOME");
        // When HOME is unset or empty, Qt's home path is used instead.
        dir = (home && home[0] ? std::string(home)
                               : QFile::encodeName(QDir::homePath()).toStdString()) +
              "/.config";
    }
    return dir + "/" + name + ".ini";
}
