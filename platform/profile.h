#pragma once
// An INI file held in memory: sections of key=value entries, names matched
// without regard to case and written back exactly as spelled. Everything
// the file holds is kept byte for byte unless the program changes it: lines
// that are not entries (comments, blank or malformed lines), section header
// lines as written, each line's own line ending (LF, CRLF or CR), and a
// leading UTF-8 byte-order mark. A value is every byte after the first '='.

#include <optional>
#include <string>
#include <vector>

class IniProfile {
public:
    enum class LoadResult { Loaded, Missing, Unreadable };

    // Replaces the contents with the file's. Anything that is not a regular
    // file (a directory, a FIFO, a device) is unreadable; it is opened
    // without blocking, so a FIFO cannot hold the program up.
    LoadResult Load(const std::string& path);
    // nullptr when the section or the key is absent.
    const std::string* Get(const std::string& section, const std::string& key) const;
    // False, and nothing changes, for a value that one line cannot hold.
    bool Set(const std::string& section, const std::string& key, const std::string& value);
    void Remove(const std::string& section, const std::string& key);
    // Adds the section if it is missing.
    void AddSection(const std::string& section);

    // Whether the value can be written as one entry: no CR, LF or NUL.
    static bool CanHold(const std::string& value);

    std::string Serialize() const;
    // Writes atomically (all or nothing); on failure the reason goes to
    // *pError and the file is left as it was.
    bool Save(const std::string& path, std::string* pError) const;

private:
    struct Line {
        std::string text;  // the line as read, without its line ending
        std::string eol;   // its line ending; empty on a last line without one
        std::string key;   // empty: not an entry
        std::string value;
        size_t valueAt = 0;  // where the value starts in text
    };
    struct Section {
        std::string name;            // the header's name, trimmed
        std::optional<Line> header;  // none: the lines before the first header
        std::vector<Line> lines;
    };

    void Parse(std::string data);
    Line MakeLine(std::string text) const;
    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;

    std::vector<Section> m_sections;
    std::string m_bom;         // the byte-order mark the file began with
    std::string m_eol = "\n";  // ending of new lines: the file's first one
};

// Where the profile of a program named `name` lives: $XDG_CONFIG_HOME/name.ini
// when that is an absolute path, else ~/.config/name.ini. The path is in
// the system's bytes.
std::string AfxProfilePath(const std::string& name);
