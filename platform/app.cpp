/*
 * Implements the application object on top of Qt. AfxWinMain builds the QApplication, names the
 * program and its profile through InitNames, then runs InitInstance, the event loop and
 * ExitInstance. Profile values go through an IniProfile that is loaded on first use. The
 * recent-file list maps its names to numbered entries of one section, and SaveStdProfileSettings
 * writes it back just before ExitInstance saves the file. Opening a file first searches every
 * registered template for an open document with the same full path; if none has one, the first
 * template opens the file.
 */
#include "platform/app.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSettings>
#include <QTreeView>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/doc.h"
#include "platform/file.h"
#include "platform/frame.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/wnd.h"

namespace {

// Set by each CWinApp constructor and cleared only by that same object's destructor, so AfxGetApp
// returns nullptr until a global CWinApp exists.
CWinApp* g_pApp = nullptr;

// Each column of the dialog's file list as wide as its contents, in a
// dialog wide enough for the usual names, sizes, types and dates.
void showColumnsInFull(QFileDialog& dialog) {
    // If no tree view is found, the dialog is only resized.
    if (auto* list = dialog.findChild<QTreeView*>()) {
        list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    }
    const QFontMetrics metrics = dialog.fontMetrics();
    // The dialog gets at least 120 average character widths by 30 lines; a larger sizeHint wins.
    dialog.resize(dialog.sizeHint().expandedTo(
        QSize(metrics.averageCharWidth() * 120, metrics.lineSpacing() * 30)));
}

// The Open dialog: the framework's title and filter, existing files only.
// The filter reads "*.*" as on the system it comes from, where that matches
// every name; here the dialog lists every name for it too.
std::string promptFileName(QWidget* owner) {
    // The dialog keeps its history in Qt's own settings file; the program's
    // only saved state is its profile, so those settings go nowhere.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    QFileDialog dialog(owner, QString::fromStdString(AfxLoadString(AFX_IDS_OPENFILE)));
    // findChild below can reach the file list and model only in Qt's own dialog, not in a native
    // one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QString::fromStdString(AfxLoadString(AFX_IDS_ALLFILTER)));
    // The model's name filters override the filter string, so every name is listed whatever that
    // string says.
    if (auto* model = dialog.findChild<QFileSystemModel*>()) {
        model->setNameFilters({QStringLiteral("*")});
    }
    showColumnsInFull(dialog);
    // An empty result means nothing to open; OnFileOpen tests for exactly that.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    // The path is returned in the local 8-bit file-name encoding, as bytes for file calls.
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }

// ---------------------------------------------------------- CRecentFileList

CRecentFileList::CRecentFileList(LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize) {}

std::string CRecentFileList::EntryName(int nIndex) const {
    char name[64];
    // The index is 1-based: with the format "File%d", index 0 gives "File1". Names longer than the
    // buffer are truncated by snprintf.
    std::snprintf(name, sizeof name, m_strEntryFormat.c_str(), nIndex + 1);
    return name;
}

// A name that one profile entry cannot hold is left out of the list.
void CRecentFileList::Add(LPCTSTR lpszPathName) {
    const std::string path = lpszPathName;
    if (!IniProfile::CanHold(path)) return;
    // Example with size 4 and list [a, b, c, d]: Add(c) gives [c, a, b, d], then Add(e) gives [e,
    // c, a, b] and d is dropped.
    m_arrNames.erase(std::remove(m_arrNames.begin(), m_arrNames.end(), path), m_arrNames.end());
    m_arrNames.insert(m_arrNames.begin(), path);
    if (int(m_arrNames.size()) > m_nSize) m_arrNames.resize(size_t(m_nSize));
}

void CRecentFileList::ReadList() {
    m_arrNames.clear();
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i) {
        const std::string name =
            app->GetProfileString(m_strSectionName.c_str(), EntryName(i).c_str(), "");
        // Empty entries and repeats are skipped, so the first occurrence is kept and the list can
        // be shorter than m_nSize.
        if (!name.empty() &&
            std::find(m_arrNames.begin(), m_arrNames.end(), name) == m_arrNames.end()) {
            m_arrNames.push_back(name);
        }
    }
}

void CRecentFileList::WriteList() {
    CWinApp* app = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i) {
        const bool used = i < int(m_arrNames.size());
        // Slots past the end of the list pass nullptr, which removes those entries, so leftovers
        // from a longer earlier list disappear.
        app->WriteProfileString(m_strSectionName.c_str(), EntryName(i).c_str(),
                                used ? m_arrNames[size_t(i)].c_str() : nullptr);
    }
}

// ------------------------------------------------------------------ CWinApp

// clang-format off
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    {ID_APP_EXIT, &CWinApp::OnAppExit},
END_MESSAGE_MAP()
// clang-format on

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // m_pszAppName points into m_strAppName; InitNames points it again after it reassigns that
        // string.
        m_pszAppName = m_strAppName.c_str();
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // Destroying some other CWinApp leaves the global pointer alone.
    if (g_pApp == this) g_pApp = nullptr;
}

void CWinApp::InitNames(const char* argv0) {
    // The name is chosen in this order: the one given to the constructor, then string
    // AFX_IDS_APP_TITLE, then the executable's base name ("/opt/x/run.bin" gives "run").
    if (m_strAppName.empty()) m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    m_strExeName =
        QFileInfo(QString::fromLocal8Bit(argv0 ? argv0 : "")).completeBaseName().toStdString();
    if (m_strAppName.empty()) m_strAppName = m_strExeName;
    m_strProfileName = AfxProfilePath(m_strExeName);
    m_pszAppName = m_strAppName.c_str();
    m_pszExeName = m_strExeName.c_str();
    m_pszProfileName = m_strProfileName.c_str();
    // Drops any profile already loaded, so the next Profile() call loads from the new path.
    m_pProfile.reset();
    m_bProfileUnreadable = false;
}

IniProfile& CWinApp::Profile() {
    if (!m_pProfile) {
        m_pProfile = std::make_unique<IniProfile>();
        if (m_pProfile->Load(m_strProfileName) == IniProfile::LoadResult::Unreadable) {
            // The flag stops ExitInstance from writing over a file that could not be read.
            m_bProfileUnreadable = true;
            std::fprintf(stderr, "%s: cannot read the profile %s; it is left as it is\n",
                         m_strAppName.c_str(), m_strProfileName.c_str());
        }
    }
    return *m_pProfile;
}

int CWinApp::Run() {
    // With no main window the loop is skipped and the program goes straight to ExitInstance.
    if (m_pMainWnd) QApplication::exec();
    // Windows destroyed in the last handlers are deleted now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ExitInstance();
}

int CWinApp::ExitInstance() {
    if (!m_pRecentFileList && !m_pProfile) return 0;  // nothing was read: nothing to write
    // SaveStdProfileSettings calls Profile(), so m_pProfile is non-null at Save below even when
    // only the recent-file list existed.
    SaveStdProfileSettings();
    // When the profile could not be read, the settings written above stay in memory and are
    // dropped.
    if (!m_bProfileUnreadable) {
        std::string error;
        if (!m_pProfile->Save(m_strProfileName, &error)) {
            std::fprintf(stderr, "%s: cannot write the profile %s: %s\n", m_strAppName.c_str(),
                         m_strProfileName.c_str(), error.c_str());
        }
    }
    // Templates are released first, then the list and the profile; a second call then returns 0 at
    // once.
    m_templates.clear();
    m_pRecentFileList.reset();
    m_pProfile.reset();
    return 0;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // With nMaxMRU 0 there is no list, so AddToRecentFileList does nothing and no list is written
    // at exit.
    m_pRecentFileList.reset();
    if (nMaxMRU != 0) {
        m_pRecentFileList =
            std::make_unique<CRecentFileList>("Recent File List", "File%d", int(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

// Writes the settings into the profile; ExitInstance saves the file.
void CWinApp::SaveStdProfileSettings() {
    // Called only for its effect: it loads the profile, so m_pProfile is set below.
    Profile();
    if (m_pRecentFileList) {
        // The section is added even for an empty list; WriteList then only removes entries.
        m_pProfile->AddSection("Recent File List");
        m_pRecentFileList->WriteList();
    }
    // Written only when changed, so that the user's spelling of it stays.
    if (m_nNumPreviewPages != 0 &&
        GetProfileInt("Settings", "PreviewPages", 0) != m_nNumPreviewPages)
        WriteProfileInt("Settings", "PreviewPages", int(m_nNumPreviewPages));
}

std::string CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    const std::string* value = Profile().Get(lpszSection, lpszEntry);
    // A missing entry yields the default, and a nullptr default yields an empty string.
    return value ? *value : std::string(lpszDefault ? lpszDefault : "");
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    // A nullptr value removes the entry, and removal always reports TRUE.
    if (lpszValue) return Profile().Set(lpszSection, lpszEntry, lpszValue);
    Profile().Remove(lpszSection, lpszEntry);
    return TRUE;
}

// A value that does not start with a number reads as 0; one outside the
// range of an int reads as absent.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    const std::string* value = Profile().Get(lpszSection, lpszEntry);
    if (!value) return UINT(nDefault);
    // errno is reset so that ERANGE can come only from this strtoll.
    errno = 0;
    // "12abc" reads as 12 and "abc" as 0; "-1" comes back as the UINT with all bits set.
    const long long number = std::strtoll(value->c_str(), nullptr, 10);
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return UINT(nDefault);
    return UINT(int(number));
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    // Written as plain decimal, which GetProfileInt reads back.
    return WriteProfileString(lpszSection, lpszEntry, std::to_string(nValue).c_str());
}

// The application takes ownership of the template.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.emplace_back(pTemplate); }

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    // Open documents are compared against the path as AfxFullPath gives it.
    const std::string path = AfxFullPath(lpszFileName);
    for (const auto& tmpl : m_templates) {
        if (CDocument* doc = tmpl->FindDocument(path)) {
            // The frame of the document's first view is activated; a document with no views is
            // returned as it is.
            if (!doc->GetViews().empty()) {
                if (CFrameWnd* frame = doc->GetViews().front()->GetParentFrame())
                    frame->ActivateFrame();
            }
            return doc;
        }
    }
    // Other templates are only searched; the first one opens the file, and with no templates the
    // result is nullptr.
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(path.c_str());
}

void CWinApp::CloseAllDocuments(BOOL) {
    for (const auto& tmpl : m_templates) {
        while (!tmpl->GetDocuments().empty()) tmpl->GetDocuments().front()->OnCloseDocument();
    }
}

void CWinApp::OnFileNew() {
    // A nullptr path asks the first template for a new, unnamed document.
    if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    const std::string path = promptFileName(m_pMainWnd ? m_pMainWnd->GetWidget() : nullptr);
    if (!path.empty()) OpenDocumentFile(path.c_str());
}

void CWinApp::OnAppExit() {
    // Exit closes the main widget, so the window's own close handling runs; with no main widget
    // nothing happens.
    if (m_pMainWnd && m_pMainWnd->GetWidget()) m_pMainWnd->GetWidget()->close();
}

// -------------------------------------------------------------- the entry

int AfxWinMain(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Closing the last window does not end the event loop by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    CWinApp* app = AfxGetApp();
    // Without a global application object there is nothing to run.
    if (!app) return EXIT_FAILURE;
    app->InitNames(argc > 0 ? argv[0] : nullptr);
    QApplication::setApplicationName(QString::fromUtf8(app->m_pszAppName));
    if (!app->InitInstance()) {
        // On failure ExitInstance still runs, so a profile that has been read is saved.
        if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
        app->ExitInstance();
        return EXIT_FAILURE;  // the program could not start
    }
    return app->Run();
}
