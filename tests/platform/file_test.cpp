// Files opened for reading: the cause of a failure and its message.
#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>

namespace {

// One row of the table: an errno value and the cause CauseFromErrno is expected to map it to.
struct CauseCase {
    int error;
    int cause;
};

class FileCause : public ::testing::TestWithParam<CauseCase> {};

TEST_P(FileCause, FollowsTheSystemError) {
    EXPECT_EQ(CFileException::CauseFromErrno(GetParam().error), GetParam().cause);
}

// ENOTDIR counts as not found, as does ENOENT, and EPERM counts as access denied, as does EACCES;
// EISDIR and EIO have no cause of their own and come out as genericException.
INSTANTIATE_TEST_SUITE_P(Cases, FileCause,
                         ::testing::Values(CauseCase{ENOENT, CFileException::fileNotFound},
                                           CauseCase{ENOTDIR, CFileException::fileNotFound},
                                           CauseCase{EACCES, CFileException::accessDenied},
                                           CauseCase{EPERM, CFileException::accessDenied},
                                           CauseCase{EBUSY, CFileException::sharingViolation},
                                           CauseCase{EISDIR, CFileException::genericException},
                                           CauseCase{EIO, CFileException::genericException}));

struct MessageCase {
    int cause;
    const char* message;
};

class FileMessage : public ::testing::TestWithParam<MessageCase> {};

// Every cause gets its own sentence, and the file name is put in as it was stored, with no
// quoting.
TEST_P(FileMessage, NamesTheFile) {
    CFileException e;
    e.m_cause = GetParam().cause;
    e.m_strFileName = "/data/x.txt";
    EXPECT_EQ(e.GetErrorMessage(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileMessage,
    ::testing::Values(MessageCase{CFileException::sharingViolation,
                                  "A sharing violation occurred while accessing /data/x.txt."},
                      MessageCase{CFileException::fileNotFound,
                                  "A file-not-found error occurred while accessing /data/x.txt."},
                      MessageCase{CFileException::accessDenied,
                                  "An access-denied error occurred while accessing /data/x.txt."},
                      MessageCase{
                          CFileException::genericException,
                          "An unexpected file error occurred while accessing /data/x.txt."}));

class File : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Builds a path inside the temporary directory, which QTemporaryDir removes along with its
    // contents when the fixture is destroyed.
    std::string path(const char* name) { return dir.filePath(name).toStdString(); }
};

TEST_F(File, OpensAnExistingFile) {
    QFile f(QString::fromStdString(path("a.txt")));
    // Opening the file for writing and closing it leaves an empty file behind for the read to
    // find.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    CFile file;
    CFileException error;
    EXPECT_TRUE(file.Open(path("a.txt").c_str(), CFile::modeRead, &error));
    // The cause stays none after a successful open, so the error object is only written on
    // failure.
    EXPECT_EQ(error.m_cause, CFileException::none);
}

TEST_F(File, AMissingFileIsNotFound) {
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path("missing.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // The failure records the path exactly as it was passed to Open.
    EXPECT_EQ(error.m_strFileName, path("missing.txt"));
}

TEST_F(File, ADirectoryIsNoFile) {
    CFile file;
    CFileException error;
    // Passing the directory itself is expected to fail with the generic cause, the same cause the
    // table above gives for EISDIR.
    EXPECT_FALSE(file.Open(dir.path().toUtf8().constData(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::genericException);
}

TEST_F(File, AnUnreadableFileIsAccessDenied) {
    // Permission bits do not stop a process running as root, so the open would succeed and the
    // check would be meaningless.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    QFile f(QString::fromStdString(path("secret.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Mode 0 clears every permission bit, including the owner's read bit.
    ASSERT_EQ(chmod(path("secret.txt").c_str(), 0), 0);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(path("secret.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
}

TEST_F(File, AFifoWithoutWriterDoesNotBlock) {
    // A FIFO opened for reading with no writer can make a plain open wait for one. This test
    // finishes only if Open returns without waiting.
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    CFile file;
    EXPECT_TRUE(file.Open(path("fifo").c_str(), CFile::modeRead));
}

}  // namespace

namespace {

struct FullPathCase {
    const char* path;
    const char* full;  // "%cwd": the working directory
};

class FullPath : public ::testing::TestWithParam<FullPathCase> {};

TEST_P(FullPath, IsAbsoluteAndCleanInTheBytesGiven) {
    // Passing a null buffer and size 0 asks getcwd to allocate the string, which is why it is
    // released with std::free below.
    char* cwd = ::getcwd(nullptr, 0);
    ASSERT_NE(cwd, nullptr);
    std::string expected = GetParam().full;
    // Only a leading "%cwd" is replaced. If the working directory is "/", the prefix becomes empty
    // so no double slash appears. For example, with cwd "/home/u", "%cwd/name.txt" becomes
    // "/home/u/name.txt", and with cwd "/" it becomes "/name.txt".
    if (expected.rfind("%cwd", 0) == 0) expected.replace(0, 4, std::string(cwd) == "/" ? "" : cwd);
    std::free(cwd);
    EXPECT_EQ(AfxFullPath(GetParam().path), expected);
}

// Repeated slashes, "." and trailing slashes are dropped, and ".." removes one component but never
// climbs above the root ("/../.." gives "/"). Bytes outside ASCII and a newline come back
// unchanged. Relative paths are joined to the working directory before they are cleaned.
INSTANTIATE_TEST_SUITE_P(Cases, FullPath,
                         ::testing::Values(FullPathCase{"/a/b", "/a/b"},
                                           FullPathCase{"//a/./b//c/", "/a/b/c"},
                                           FullPathCase{"/a/b/../c", "/a/c"},
                                           FullPathCase{"/../..", "/"},
                                           FullPathCase{"/caf\xe9/x\n", "/caf\xe9/x\n"},
                                           FullPathCase{"name.txt", "%cwd/name.txt"},
                                           FullPathCase{"./d/../name.txt", "%cwd/name.txt"}));

}  // namespace
