// The INI profile: literal names, lookups without regard to case, the
// user's bytes kept (lines, headers, values, line endings, byte-order mark),
// values one line cannot hold refused, non-regular files unreadable, and
// atomic, reported writes.
#include "platform/profile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>

namespace {

class Profile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Each test gets a fresh temporary directory; the profile file inside it does not exist until
    // a test writes it.
    std::string path = dir.filePath("test.ini").toStdString();

    void writeFile(const QByteArray& data) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray readFile() {
        QFile f(QString::fromStdString(path));
        // A file that cannot be opened reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Profile, WritesSectionAndKeyNamesLiterally) {
    IniProfile ini;
    // A file that is not there is reported as Missing and leaves the profile empty, so later Sets
    // create sections in the order of the calls.
    EXPECT_EQ(ini.Load(path), IniProfile::LoadResult::Missing);
    ini.Set("Recent File List", "File1", "/tmp/a b.txt");
    ini.Set("Settings", "PreviewPages", "2");
    std::string error;
    ASSERT_TRUE(ini.Save(path, &error)) << error;
    // Names and values keep their spaces, nothing surrounds the equals sign, and lines end in "\n"
    // when no file was loaded.
    EXPECT_EQ(readFile(),
              QByteArray("[Recent File List]\nFile1=/tmp/a b.txt\n[Settings]\nPreviewPages=2\n"));
}

TEST_F(Profile, ReadsWhatItWroteAndMatchesNamesWithoutCase) {
    // Mixed CRLF and LF endings, a blank line and a lower-case header; lookups below use other
    // cases than the file does.
    writeFile("[Recent File List]\r\nFile1=/x/y\r\n\r\n[settings]\nPreviewPages=3\n");
    IniProfile ini;
    ASSERT_EQ(ini.Load(path), IniProfile::LoadResult::Loaded);
    ASSERT_NE(ini.Get("recent file list", "FILE1"), nullptr);
    EXPECT_EQ(*ini.Get("recent file list", "FILE1"), "/x/y");
    ASSERT_NE(ini.Get("Settings", "PreviewPages"), nullptr);
    EXPECT_EQ(*ini.Get("Settings", "PreviewPages"), "3");
    // A key found in one section is not found in another.
    EXPECT_EQ(ini.Get("Settings", "File1"), nullptr);
    EXPECT_EQ(ini.Get("Other", "File1"), nullptr);
}

TEST_F(Profile, KeepsLinesItDoesNotUnderstand) {
    // A comment, a line without an equals sign and bytes that are not UTF-8 must all come back
    // unchanged.
    const QByteArray original =
        "; comment\ngarbage line\n[Other]\nkey=value\n\xff\xfe binary\n[Recent File "
        "List]\nFile1=/a\n\n";
    writeFile(original);
    IniProfile ini;
    ASSERT_EQ(ini.Load(path), IniProfile::LoadResult::Loaded);
    ini.Set("Recent File List", "File1", "/b");
    // A new key goes after the last key of its section, ahead of the section's trailing blank
    // line.
    ini.Set("Recent File List", "File2", "/a");
    ASSERT_TRUE(ini.Save(path, nullptr));
    EXPECT_EQ(readFile(),
              QByteArray("; comment\ngarbage line\n[Other]\nkey=value\n\xff\xfe binary\n"
                         "[Recent File List]\nFile1=/b\nFile2=/a\n\n"));
}

// A file as the user wrote it, the entry that it holds, and the same file
// after that entry is given a new value.
struct KeptCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    const char* value;
    QByteArray changed;  // after Set(section, key, "new")
};

class ProfileKeeps : public Profile, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(ProfileKeeps, EveryByteAndEachLinesEnding) {
    const KeptCase& c = GetParam();
    writeFile(c.file);
    IniProfile ini;
    ASSERT_EQ(ini.Load(path), IniProfile::LoadResult::Loaded);
    ASSERT_NE(ini.Get(c.section, c.key), nullptr);
    EXPECT_EQ(*ini.Get(c.section, c.key), c.value);
    // Setting the value the file already holds returns true and must leave the file the same byte
    // for byte.
    EXPECT_TRUE(ini.Set(c.section, c.key, c.value));
    ASSERT_TRUE(ini.Save(path, nullptr));
    EXPECT_EQ(readFile(), c.file);
    EXPECT_TRUE(ini.Set(c.section, c.key, "new"));
    // Serialize gives the text Save would write, without touching the disk.
    EXPECT_EQ(QByteArray::fromStdString(ini.Serialize()), c.changed);
}

// ValueBytesAfterTheEqualsSign: spaces round the key are ignored for lookup, the value is every
// byte after the equals sign, and a change keeps everything up to that sign; HeadersAsWritten:
// "\t[Settings]  " matches "settings" yet is written back as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileKeeps,
    ::testing::Values(KeptCase{"Crlf", "[A]\r\nk=v\r\n[B]\r\nx=1\r\n", "B", "x", "1",
                               "[A]\r\nk=v\r\n[B]\r\nx=new\r\n"},
                      KeptCase{"ValueBytesAfterTheEqualsSign", "[A]\n  k = a b \n", "A", "k",
                               " a b ", "[A]\n  k =new\n"},
                      KeptCase{"CarriageReturnsOnly", "[A]\rk=v\r[B]\rx=1\r", "A", "k", "v",
                               "[A]\rk=new\r[B]\rx=1\r"},
                      KeptCase{"MixedEndings", "[A]\nk=v\r\n\r[B]\nx=1", "B", "x", "1",
                               "[A]\nk=v\r\n\r[B]\nx=new"},
                      KeptCase{"ByteOrderMark", "\xEF\xBB\xBF[A]\nk=v\n", "A", "k", "v",
                               "\xEF\xBB\xBF[A]\nk=new\n"},
                      KeptCase{"HeadersAsWritten", "[]\na=1\n[  ]\nb=2\n\t[Settings]  \nk=v\n",
                               "settings", "k", "v", "[]\na=1\n[  ]\nb=2\n\t[Settings]  \nk=new\n"},
                      KeptCase{"NoLastLineEnding", "[A]\r\nk=v", "A", "k", "v", "[A]\r\nk=new"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Profile, EmptyHeadersKeepTheirKeysApart) {
    // "[]" and "[  ]" are headers of their own, so their k lines never count as A's k; removing a
    // key drops its line but keeps the header.
    writeFile("[A]\nk=1\n[]\nk=2\n[  ]\nk=3\n");
    IniProfile ini;
    ASSERT_EQ(ini.Load(path), IniProfile::LoadResult::Loaded);
    ini.Remove("A", "k");
    EXPECT_EQ(ini.Serialize(), "[A]\n[]\nk=2\n[  ]\nk=3\n");
    EXPECT_EQ(ini.Get("A", "k"), nullptr);
}

TEST_F(Profile, NewLinesTakeTheFilesLineEnding) {
    // The file's CRLF ending is used for every new line and header, and the last line, which had
    // no ending, gets one before anything is appended.
    writeFile("[A]\r\nk=v");
    IniProfile ini;
    ASSERT_EQ(ini.Load(path), IniProfile::LoadResult::Loaded);
    ini.Set("A", "n", "1");
    ini.Set("B", "m", "2");
    EXPECT_EQ(ini.Serialize(), "[A]\r\nk=v\r\nn=1\r\n[B]\r\nm=2\r\n");
}

TEST_F(Profile, RefusesValuesThatOneLineCannotHold) {
    IniProfile ini;
    ini.Set("A", "k", "kept");
    for (const std::string& value :
         {std::string("new\nline"), std::string("cr\rhere"), std::string("nul\0cut", 7)}) {
        EXPECT_FALSE(IniProfile::CanHold(value));
        EXPECT_FALSE(ini.Set("A", "k", value));
        // A refused value neither changes a key nor creates one, as the final Serialize shows.
        EXPECT_FALSE(ini.Set("A", "other", value));
    }
    // Semicolons, equals signs, brackets, spaces and a byte that is not UTF-8 are all allowed
    // inside a value.
    EXPECT_TRUE(IniProfile::CanHold("/a b/\xe9 ;=[]"));
    EXPECT_EQ(ini.Serialize(), "[A]\nk=kept\n");
}

TEST_F(Profile, RemovesKeys) {
    writeFile("[Recent File List]\nFile1=/a\nFile2=/b\n");
    IniProfile ini;
    ini.Load(path);
    // The key is matched without case, so "file2" removes File2.
    ini.Remove("Recent File List", "file2");
    EXPECT_EQ(ini.Serialize(), "[Recent File List]\nFile1=/a\n");
}

TEST_F(Profile, AnUnreadableFileIsReportedAsSuch) {
    ASSERT_TRUE(
        QDir().mkpath(QString::fromStdString(path)));  // a directory cannot be read as a file
    IniProfile ini;
    EXPECT_EQ(ini.Load(path), IniProfile::LoadResult::Unreadable);
}

// Opening a FIFO for reading waits for a writer unless it is done without
// blocking; should Load wait, the test writes to end the wait and fails.
TEST_F(Profile, AFifoIsUnreadableAndDoesNotBlock) {
    // The FIFO takes the place of the profile file, with owner read and write only.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    IniProfile ini;
    auto loading = std::async(std::launch::async, [&] { return ini.Load(path); });
    const bool returned = loading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned) {
        // Opening the write end without blocking gives a reader stuck in open its writer, so the
        // async call can finish and get() does not hang; with no reader the open fails, hence the
        // check.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(loading.get(), IniProfile::LoadResult::Unreadable);
}

TEST_F(Profile, AFailedWriteSaysWhyAndLeavesTheOldFile) {
    writeFile("[Keep]\na=1\n");
    IniProfile ini;
    ini.Set("New", "b", "2");
    std::string error;
    const std::string blocked =
        dir.filePath("test.ini/inside.ini").toStdString();  // parent is a file
    EXPECT_FALSE(ini.Save(blocked, &error));
    EXPECT_FALSE(error.empty());
    // The failed save leaves the file at the profile's path as it was.
    EXPECT_EQ(readFile(), QByteArray("[Keep]\na=1\n"));
}

// Sets an environment variable for the scope's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

struct PathCase {
    const char* name;
    QByteArray configHome;  // "%1": the temporary directory
    const char* expected;   // "%1": the temporary directory
};

class ProfilePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ProfilePath, FollowsAnAbsoluteXdgConfigHomeElseHome) {
    QTemporaryDir dir;
    // encodeName gives the directory as the file system's bytes, so paths that are not UTF-8
    // survive the replacements.
    const QByteArray tmp = QFile::encodeName(dir.path());
    ScopedEnv home("HOME", tmp + "/home");
    ScopedEnv config("XDG_CONFIG_HOME", QByteArray(GetParam().configHome).replace("%1", tmp));
    EXPECT_EQ(AfxProfilePath("orvel2"),
              QByteArray(GetParam().expected).replace("%1", tmp).toStdString());
}

// An absolute XDG_CONFIG_HOME is used as it is, byte for byte; a relative or empty one falls back
// to HOME followed by ".config".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfilePath,
    ::testing::Values(PathCase{"Absolute", "%1/conf", "%1/conf/orvel2.ini"},
                      PathCase{"NotUtf8", "%1/caf\xe9", "%1/caf\xe9/orvel2.ini"},
                      PathCase{"Relative", "relative/conf", "%1/home/.config/orvel2.ini"},
                      PathCase{"Empty", "", "%1/home/.config/orvel2.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
