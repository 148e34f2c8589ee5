// The INI profile: literal names, lookups without regard to case, lines it
// does not understand kept byte for byte, and atomic, reported writes.
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class Profile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path = dir.filePath("test.ini").toStdString();

    void writeFile(const QByteArray& data) {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray readFile() {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Profile, WritesSectionAndKeyNamesLiterally) {
    IniProfile ini;
    EXPECT_EQ(ini.Load(path), IniProfile::LoadResult::Missing);
    ini.Set("Recent File List", "File1", "/tmp/a b.txt");
    ini.Set("Settings", "PreviewPages", "2");
    std::string error;
    ASSERT_TRUE(ini.Save(path, &error)) << error;
    EXPECT_EQ(readFile(),
              QByteArray("[Recent File List]\nFile1=/tmp/a b.txt\n[Settings]\nPreviewPages=2\n"));
}

TEST_F(Profile, ReadsWhatItWroteAndMatchesNamesWithoutCase) {
    writeFile("[Recent File List]\r\nFile1 = /x/y\r\n\r\n[settings]\nPreviewPages=3\n");
    IniProfile ini;
    ASSERT_EQ(ini.Load(path), IniProfile::LoadResult::Loaded);
    ASSERT_NE(ini.Get("recent file list", "FILE1"), nullptr);
    EXPECT_EQ(*ini.Get("recent file list", "FILE1"), "/x/y");
    ASSERT_NE(ini.Get("Settings", "PreviewPages"), nullptr);
    EXPECT_EQ(*ini.Get("Settings", "PreviewPages"), "3");
    EXPECT_EQ(ini.Get("Settings", "File1"), nullptr);
    EXPECT_EQ(ini.Get("Other", "File1"), nullptr);
}

TEST_F(Profile, KeepsLinesItDoesNotUnderstand) {
    const QByteArray original =
        "; comment\ngarbage line\n[Other]\nkey=value\n\xff\xfe binary\n[Recent File "
        "List]\nFile1=/a\n\n";
    writeFile(original);
    IniProfile ini;
    ASSERT_EQ(ini.Load(path), IniProfile::LoadResult::Loaded);
    ini.Set("Recent File List", "File1", "/b");
    ini.Set("Recent File List", "File2", "/a");
    ASSERT_TRUE(ini.Save(path, nullptr));
    EXPECT_EQ(readFile(),
              QByteArray("; comment\ngarbage line\n[Other]\nkey=value\n\xff\xfe binary\n"
                         "[Recent File List]\nFile1=/b\nFile2=/a\n\n"));
}

TEST_F(Profile, RemovesKeys) {
    writeFile("[Recent File List]\nFile1=/a\nFile2=/b\n");
    IniProfile ini;
    ini.Load(path);
    ini.Remove("Recent File List", "file2");
    EXPECT_EQ(ini.Serialize(), "[Recent File List]\nFile1=/a\n");
}

TEST_F(Profile, AnUnreadableFileIsReportedAsSuch) {
    ASSERT_TRUE(
        QDir().mkpath(QString::fromStdString(path)));  // a directory cannot be read as a file
    IniProfile ini;
    EXPECT_EQ(ini.Load(path), IniProfile::LoadResult::Unreadable);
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
    EXPECT_EQ(readFile(), QByteArray("[Keep]\na=1\n"));
}

TEST(ProfilePath, FollowsXdgConfigHome) {
    QTemporaryDir dir;
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(AfxProfilePath("orvel2"), (dir.path() + "/orvel2.ini").toStdString());
    if (wasSet)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
