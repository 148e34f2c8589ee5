#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

IniProfile::LoadResult IniProfile::Load(const std::string& path) {
    m_sections.clear();
    QFile file(QString::fromStdString(path));
    if (!file.exists()) return LoadResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) return LoadResult::Unreadable;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return LoadResult::Unreadable;

    m_sections.push_back({});
    for (QByteArray raw : data.split('\n')) {
        if (raw.endsWith('\r')) raw.chop(1);
        const std::string line = raw.toStdString();
        const std::string text = trimmed(line);
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            m_sections.push_back({trimmed(text.substr(1, text.size() - 2)), {}});
            continue;
        }
        Line entry{line, {}, {}};
        const size_t eq = text.find('=');
        if (eq != std::string::npos && text.front() != ';') {
            entry.key = trimmed(text.substr(0, eq));
            entry.value = trimmed(text.substr(eq + 1));
        }
        m_sections.back().lines.push_back(entry);
    }
    // split() leaves an empty last piece after a final line break.
    auto& tail = m_sections.back().lines;
    if (!tail.empty() && tail.back().raw.empty()) tail.pop_back();
    return LoadResult::Loaded;
}

IniProfile::Section* IniProfile::FindSection(const std::string& name) {
    for (Section& s : m_sections) {
        if (!s.name.empty() && sameName(s.name, name)) return &s;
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

void IniProfile::AddSection(const std::string& section) {
    if (!FindSection(section)) m_sections.push_back({section, {}});
}

void IniProfile::Set(const std::string& section, const std::string& key, const std::string& value) {
    AddSection(section);
    Section* s = FindSection(section);
    for (Line& l : s->lines) {
        if (!l.key.empty() && sameName(l.key, key)) {
            l = {l.key + "=" + value, l.key, value};
            return;
        }
    }
    // New entries go after the section's last entry, before trailing blanks.
    auto at = s->lines.end();
    while (at != s->lines.begin() && trimmed(std::prev(at)->raw).empty()) --at;
    s->lines.insert(at, Line{key + "=" + value, key, value});
}

void IniProfile::Remove(const std::string& section, const std::string& key) {
    if (Section* s = FindSection(section)) {
        auto& lines = s->lines;
        lines.erase(
            std::remove_if(lines.begin(), lines.end(),
                           [&](const Line& l) { return !l.key.empty() && sameName(l.key, key); }),
            lines.end());
    }
}

std::string IniProfile::Serialize() const {
    std::string out;
    for (const Section& s : m_sections) {
        if (!s.name.empty()) out += "[" + s.name + "]\n";
        for (const Line& l : s.lines) out += l.raw + "\n";
    }
    return out;
}

bool IniProfile::Save(const std::string& path, std::string* pError) const {
    const QString name = QString::fromStdString(path);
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
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (dir + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".ini"))
        .toStdString();
}
