#pragma once
// The application object and the program's entry. The program defines one
// global object derived from CWinApp; the entry creates the Qt application,
// runs InitInstance (FALSE ends the program at once), the event loop until
// the main window is gone, then ExitInstance, which writes the profile.

#include <memory>
#include <string>
#include <vector>

#include "platform/cmdtarget.h"
#include "platform/ids.h"

class CWnd;
class CDocument;
class CDocTemplate;
class IniProfile;

// The most recently opened files, newest first, without duplicates.
class CRecentFileList {
public:
    CRecentFileList(LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);

    void Add(LPCTSTR lpszPathName);
    int GetSize() const { return m_nSize; }
    const std::vector<std::string>& GetEntries() const { return m_arrNames; }
    void ReadList();
    void WriteList();

private:
    std::string EntryName(int nIndex) const;

    std::string m_strSectionName;
    std::string m_strEntryFormat;
    int m_nSize;
    std::vector<std::string> m_arrNames;
};

class CWinApp : public CCmdTarget {
public:
    // lpszAppName nullptr: the name is string AFX_IDS_APP_TITLE.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;  // the INI file's path
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWDEFAULT;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    UINT m_nNumPreviewPages = 0;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    // Writes the profile and lets go of templates and documents.
    virtual int ExitInstance();

    // Three-dimensional controls are the toolkit's own look: nothing to do.
    BOOL Enable3dControls() { return TRUE; }
    // Reads the recent-file list (nMaxMRU entries) and "PreviewPages".
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const {
        return m_templates;
    }
    // Activates the document's window if the file is open, else opens it.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Closes every document with its windows, asking nothing.
    void CloseAllDocuments(BOOL bEndSession);

    std::string GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry,
                                 LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

    // Platform use: names the application and its profile (once the Qt
    // application exists).
    void InitNames(const char* argv0);

    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();

protected:
    DECLARE_MESSAGE_MAP()

private:
    IniProfile& Profile();

    std::string m_strAppName;
    std::string m_strExeName;
    std::string m_strProfileName;
    std::unique_ptr<IniProfile> m_pProfile;
    bool m_bProfileUnreadable = false;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

CWinApp* AfxGetApp();

// The entry: runs the program's application object.
int AfxWinMain(int argc, char* argv[]);
