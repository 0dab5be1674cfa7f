#include "toolkit/librarypages.h"

#include <QList>
#include <QtGlobal>

#include <utility>

#if defined(Q_OS_LINUX)
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace toolkit {

#if defined(Q_OS_LINUX)

namespace {

using Range = std::pair<quintptr, quintptr>;

// The loaded parts of the library that holds an address which are never
// written; none when its code is written to as it is loaded (relocated text).
struct Search {
    quintptr address = 0;
    QList<Range> unwritten;
};

bool relocatesText(const dl_phdr_info *info)
{
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = info->dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC)
            continue;
        for (auto *entry = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
                return true;
        }
    }
    return false;
}

int findLibrary(dl_phdr_info *info, size_t, void *data)
{
    auto *search = static_cast<Search *>(data);
    bool holds = false;
    QList<Range> unwritten;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        const quintptr first = info->dlpi_addr + header.p_vaddr;
        holds = holds || (first <= search->address && search->address < first + header.p_memsz);
        // A writable part holds the library's data and its relocated tables:
        // its pages must stay.
        if (!(header.p_flags & PF_W))
            unwritten.append({first, first + header.p_filesz});
    }
    if (!holds)
        return 0;
    if (!relocatesText(info))
        search->unwritten = unwritten;
    return 1;
}

} // namespace

void releaseLibraryPages(const void *address)
{
    Search search;
    search.address = quintptr(address);
    dl_iterate_phdr(findLibrary, &search);
    // Only pages wholly inside such a part: a page it shares with a written
    // part would lose what was written there.
    for (const auto &[first, last] : search.unwritten)
        releaseReadOnlyPages(reinterpret_cast<const void *>(first), qsizetype(last - first));
}

void releaseReadOnlyPages(const void *data, qsizetype size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(data) + page - 1) / page * page;
    const quintptr last = (quintptr(data) + quintptr(size)) / page * page;
    if (size > 0 && last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_DONTNEED);
}

#else

void releaseLibraryPages(const void *) { }

void releaseReadOnlyPages(const void *, qsizetype) { }

#endif

} // namespace toolkit
