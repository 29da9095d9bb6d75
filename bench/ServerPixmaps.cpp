/*
 * Finds the X client that belongs to a process id, then asks the server how many bytes of pixmaps
 * that client holds.
 */
#include "ServerPixmaps.h"

#include <X11/extensions/XRes.h>

namespace bench {

long ServerPixmapBytes(Display* display, pid_t pid)
{
    // Client 0 with the process-id mask asks for every client's process id.
    XResClientIdValue everyPid {};
    auto& [wanted, wantedLength, wantedValue] = everyPid;
    wanted.client = 0;
    wanted.mask = XRES_CLIENT_ID_PID_MASK;
    long numIds = 0;
    XResClientIdValue* ids = nullptr;
    if (XResQueryClientIds(display, 1, &wanted, &numIds, &ids) != Success)
        return -1;
    XID client = None;
    for (long i = 0; i < numIds; ++i) {
        const auto& [id, length, value] = ids[i];
        // If several clients carry the same process id, the last one listed is used.
        if (XResGetClientPid(&ids[i]) == pid)
            client = id.client;
    }
    // The list was allocated by the library and is released before either way out below; the
    // client id has been copied by then.
    XResClientIdsDestroy(numIds, ids);
    unsigned long bytes = 0;
    if (client == None || !XResQueryClientPixmapBytes(display, client, &bytes))
        return -1;
    return long(bytes);
}

} // namespace bench
