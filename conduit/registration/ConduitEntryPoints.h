#pragma once

// The entry points of the conduit library "TMBRL_DC.DLL", as a HotSync host calls them after it
// has loaded the library named by the conduit key's value "Conduit". C linkage and plain C types,
// so that any host can bind them with dlsym; every text is a zero-terminated byte string.

#ifdef __cplusplus
extern "C" {
#endif

// What OpenConduit gives back.
enum ConduitStatus {
    kConduitDone = 0,            // carried out, or the action said to do nothing
    kConduitFailed = 1,          // the run failed; its messages say why
    kConduitBadArguments = 2,    // a null host or service, or a host of an unknown version
    kConduitNoDisplay = 3,       // a dialog was asked for where no display is
    kConduitBufferTooSmall = 4,  // a text did not fit the caller's buffer (it is cut to fit)
};

// Host flags.
enum ConduitHostFlags {
    // Nobody watches this HotSync: no window opens, messages go only to the host's log, and a
    // question (a new handheld user's short name) is declined.
    kConduitUnattended = 1,
};

enum { kConduitHostVersion = 1 };

// What the host hands OpenConduit for one HotSync.
struct ConduitHost {
    int version;        // kConduitHostVersion
    unsigned flags;     // ConduitHostFlags
    void* syncService;  // the host's handheld: a tambrell::SyncService
    const char* today;  // "DD.MM.YYYY", the day the read-back's window starts from; null: today
    // Writes one line into the host's HotSync log; may be null. `context` is passed back as given.
    void (*log)(void* context, const char* line);
    void* logContext;
};

// Runs the synchronisation by the conduit's registered HotSync action.
int OpenConduit(const struct ConduitHost* host);
// The conduit's name, "TAMBRELL", into `name` of `size` bytes.
int GetConduitName(char* name, unsigned size);
// The version, 0x0203 for 2.3.
unsigned GetConduitVersion(void);
// The information text "KESTRANE GmbH" into `info` of `size` bytes.
int GetConduitInfo(char* info, unsigned size);
// Lets the user choose the HotSync action and its default in the options dialog; `languageOffset`
// below 0 takes the stored language. kConduitNoDisplay where no display is.
int ConfigureConduit(int languageOffset);
// As ConfigureConduit, in the stored language: the name older hosts call.
int CfgConduit(void);

#ifdef __cplusplus
}
#endif
