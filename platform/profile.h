#pragma once
// An INI file held in memory: sections of key=value entries, names matched
// without regard to case and written back exactly as spelled. Lines that are
// not entries (comments, blank or malformed lines) are kept byte for byte.

#include <string>
#include <vector>

class IniProfile {
public:
    enum class LoadResult { Loaded, Missing, Unreadable };

    // Replaces the contents with the file's.
    LoadResult Load(const std::string& path);
    // nullptr when the section or the key is absent.
    const std::string* Get(const std::string& section, const std::string& key) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void Remove(const std::string& section, const std::string& key);
    // Adds the section if it is missing.
    void AddSection(const std::string& section);

    std::string Serialize() const;
    // Writes atomically (all or nothing); on failure the reason goes to
    // *pError and the file is left as it was.
    bool Save(const std::string& path, std::string* pError) const;

private:
    struct Line {
        std::string raw;  // the line as read (without its end of line)
        std::string key;  // empty: not an entry
        std::string value;
    };
    struct Section {
        std::string name;  // empty: lines before the first section
        std::vector<Line> lines;
    };

    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;

    std::vector<Section> m_sections;
};

// Where the profile of a program named `name` lives:
// $XDG_CONFIG_HOME/name.ini, by default ~/.config/name.ini.
std::string AfxProfilePath(const std::string& name);
