#pragma once
// Files as documents read them: opened for reading only, with the cause of
// a failure kept for the framework-style message that names the file.

#include <string>

#include "platform/wintypes.h"

// The absolute form of a path, "." and ".." taken out, in the bytes given:
// a file name is whatever bytes the system holds, not text.
std::string AfxFullPath(const std::string& path);

class CFileException {
public:
    enum Cause { none, genericException, fileNotFound, accessDenied, sharingViolation };

    int m_cause = none;
    std::string m_strFileName;

    // The cause for an errno value of open(2).
    static Cause CauseFromErrno(int nErrno);
    // The message for the cause, naming the file.
    std::string GetErrorMessage() const;
    // Shows the message (caption: the application's title).
    int ReportError(UINT nType = 0x30 /*MB_ICONEXCLAMATION*/) const;
};

class CFile {
public:
    enum OpenFlags : UINT { modeRead = 0 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile();

    // Only reading is offered: nothing here ever writes a file.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    void Close();
    const std::string& GetFilePath() const { return m_strFileName; }

private:
    int m_hFile = -1;
    std::string m_strFileName;
};

// A document's stream: here only its direction; loading reads through the
// file.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    CFile* GetFile() const { return m_pFile; }

private:
    CFile* m_pFile;
    UINT m_nMode;
};
