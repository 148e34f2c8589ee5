/*
 * Makes paths absolute and opens files for reading, turning a failed open into a cause that picks
 * a message resource naming the file. CFile::Open closes any handle it already holds, records the
 * name, and on failure fills the caller's CFileException if one is given. The destructor closes
 * the handle, and the file name stays set after a failure.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/ids.h"
#include "platform/resources.h"
#include "platform/wnd.h"

std::string AfxFullPath(const std::string& path) {
    std::string full = path;
    if (full.empty() || full.front() != '/') {
        if (char* cwd = ::getcwd(nullptr, 0)) {
            full = std::string(cwd) + "/" + full;
            std::free(cwd);
        }
    }
    // Splits on '/', dropping empty and "." parts and letting ".." remove the part before it. For
    // example, "a/../b" with working directory "/home/x" gives home, x, then b, which is
    // "/home/x/b". A ".." at the root has nothing to remove and is dropped.
    std::vector<std::string> parts;
    // The bound is <= so the last part is read too: find then returns npos, which min clamps to
    // the length.
    for (size_t at = 0; at <= full.size();) {
        const size_t end = std::min(full.find('/', at), full.size());
        const std::string part = full.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    // A path that collapses to no parts, such as "/..", is the root.
    return out.empty() ? "/" : out;
}

CFileException::Cause CFileException::CauseFromErrno(int nErrno) {
    switch (nErrno) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:
            return fileNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return accessDenied;
        case EBUSY:
        case ETXTBSY:
            return sharingViolation;
        default:
            return genericException;
    }
}

std::string CFileException::GetErrorMessage() const {
    // The causes are distinct, so at most one test matches; none and genericException keep the
    // generic message.
    UINT id = AFX_IDP_FILE_GENERIC;
    if (m_cause == fileNotFound) id = AFX_IDP_FILE_NOT_FOUND;
    if (m_cause == accessDenied) id = AFX_IDP_FILE_ACCESS_DENIED;
    if (m_cause == sharingViolation) id = AFX_IDP_FILE_SHARING;
    return AfxFormatString1(id, m_strFileName);
}

int CFileException::ReportError(UINT nType) const {
    return AfxMessageBox(GetErrorMessage().c_str(), nType);
}

CFile::~CFile() { Close(); }

BOOL CFile::Open(LPCTSTR lpszFileName, UINT, CFileException* pError) {
    Close();
    m_strFileName = lpszFileName;
    // Non-blocking, so that a FIFO cannot hold the program up; nothing here
    // reads from it anyway.
    m_hFile = ::open(lpszFileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    // errno is saved here because fstat and close below may change it.
    int error = errno;
    struct stat st {};
    // Opening a directory read-only can succeed, so it is closed and reported as EISDIR, which
    // maps to the generic cause.
    if (m_hFile >= 0 && ::fstat(m_hFile, &st) == 0 && S_ISDIR(st.st_mode)) {
        Close();
        error = EISDIR;
    }
    if (m_hFile >= 0) return TRUE;
    if (pError) {
        pError->m_cause = CFileException::CauseFromErrno(error);
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

void CFile::Close() {
    if (m_hFile >= 0) ::close(m_hFile);
    // -1 marks that there is no handle, so Close may be called again, as Open and the destructor
    // both do.
    m_hFile = -1;
}
