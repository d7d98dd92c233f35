// A library that is not linked into the test: LoadLibrary finds it as
// libKvTestDll.so beside the program and opens it, and this object then
// registers the module.
#include "win16/detail/module.h"

namespace {

int Answer() {
    return 42;
}

const win16::ModuleExport kExports[] = {{"ANSWER", 1, reinterpret_cast<FARPROC>(Answer)}};
const win16::ModuleDefinition kDefinition = {"KVTESTDLL", kExports, 1, nullptr, nullptr, 0};
const win16::ModuleRegistration kRegistration(kDefinition);

}  // namespace
