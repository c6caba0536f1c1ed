#include "conduit/registration/ConduitEntryPoints.h"

int OpenConduit(const struct ConduitHost*) { return kConduitFailed; }
int GetConduitName(char*, unsigned) { return kConduitFailed; }
unsigned GetConduitVersion(void) { return 0x0203; }
int GetConduitInfo(char*, unsigned) { return kConduitFailed; }
int ConfigureConduit(int) { return kConduitNoDisplay; }
int CfgConduit(void) { return kConduitNoDisplay; }
