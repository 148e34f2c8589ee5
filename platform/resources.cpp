/*
 * Keeps a list of registered resource tables, starting with the framework's own string table, and
 * looks resources up by id across it. Each lookup walks the list from the last table registered
 * back to the first, so a later table's entry hides an earlier one with the same id, and the
 * framework's strings are found only when no registered table has that id. The string helpers
 * build on that lookup: loading falls back to "", fields are split at '\n', and formatting
 * replaces %1 to %9 in one pass.
 */
#include "platform/resources.h"

#include <algorithm>

#include "platform/ids.h"

namespace {

// Strings the framework shows by itself.
const ResourceTable frameworkResources = {
    {},
    {},
    {
        {AFX_IDS_OPENFILE, "Open"},
        {AFX_IDS_UNTITLED, "Untitled"},
        {AFX_IDS_ALLFILTER, "All Files (*.*)"},
        {AFX_IDP_FAILED_MEMORY_ALLOC, "Out of memory."},
        {AFX_IDP_PARSE_INT, "Please enter an integer."},
        {AFX_IDP_PARSE_INT_RANGE, "Please enter an integer between %1 and %2."},
        {AFX_IDP_FILE_GENERIC, "An unexpected file error occurred while accessing %1."},
        {AFX_IDP_FILE_NOT_FOUND, "A file-not-found error occurred while accessing %1."},
        {AFX_IDP_FILE_ACCESS_DENIED, "An access-denied error occurred while accessing %1."},
        {AFX_IDP_FILE_SHARING, "A sharing violation occurred while accessing %1."},
    },
    {},
    {},
    {},
};

// A function-local static, so the list is built on first use, even when another file's static
// initialiser calls AfxAddResources before this file's statics are set up.
std::vector<const ResourceTable*>& tables() {
    static std::vector<const ResourceTable*> list{&frameworkResources};
    return list;
}

// The member pointer picks which vector of each table to search. The result points into a
// registered table, so it stays valid only while that table does.
template <class T>
const T* find(const std::vector<T> ResourceTable::*member, UINT id) {
    for (auto it = tables().rbegin(); it != tables().rend(); ++it) {
        for (const T& r : (*it)->*member) {
            if (r.id == id) return &r;
        }
    }
    return nullptr;
}

}  // namespace

bool AfxAddResources(const ResourceTable& table) {
    tables().push_back(&table);
    return true;
}

void AfxRemoveResources(const ResourceTable& table) {
    auto& list = tables();
    // Removes every registration of this table, including repeats, since AfxAddResources does not
    // check for duplicates.
    list.erase(std::remove(list.begin(), list.end(), &table), list.end());
}

const MenuResource* AfxFindMenu(UINT id) { return find(&ResourceTable::menus, id); }
const AccelResource* AfxFindAccelerators(UINT id) { return find(&ResourceTable::accelerators, id); }
const DialogResource* AfxFindDialog(UINT id) { return find(&ResourceTable::dialogs, id); }
const ImageResource* AfxFindBitmap(UINT id) { return find(&ResourceTable::bitmaps, id); }
const ImageResource* AfxFindIcon(UINT id) { return find(&ResourceTable::icons, id); }

const char* AfxFindString(UINT id) {
    const StringResource* s = find(&ResourceTable::strings, id);
    return s ? s->text : nullptr;
}

std::string AfxLoadString(UINT id) {
    const char* s = AfxFindString(id);
    return s ? s : "";
}

// Skips n newlines, then takes text up to the next one. For example, "a\nb\nc" with n = 1 starts
// at 2 and takes 1 character, giving "b". For the last field find gives npos, so substr runs to
// the end. A negative n skips nothing and returns field 0.
std::string AfxExtractSubString(const std::string& full, int n) {
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = full.find('\n', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    return full.substr(start, full.find('\n', start) - start);
}

namespace {

// One pass over the pattern, so that an inserted text is never scanned.
std::string formatString(UINT nIDS, const std::vector<std::string>& args) {
    const std::string pattern = AfxLoadString(nIDS);
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Unsigned, so a character below '1' wraps to a huge value, and the range checks reject
        // it. "%2" with one argument stays as it is: the '%' is copied, then the '2' on the next
        // pass.
        const size_t n = size_t(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
            text += args[n];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

}  // namespace

std::string AfxFormatString1(UINT nIDS, const std::string& s1) { return formatString(nIDS, {s1}); }

std::string AfxFormatString2(UINT nIDS, const std::string& s1, const std::string& s2) {
    return formatString(nIDS, {s1, s2});
}
