#include "telescope.h"

int quelt::clbkConsumeDirectKey(char*) { return 0; }
int quelt::clbkConsumeBufferedKey(DWORD, bool, char*) { return 0; }
bool quelt::SetTargetName(char*) { return false; }
bool quelt::SetTargetRA(char*) { return false; }
bool quelt::SetTargetDec(char*) { return false; }
