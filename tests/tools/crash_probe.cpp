// A program that starts the engine headless, installs the crash report and faults on purpose.
#include <cstring>
#include <exception>

#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "framework/app/CrashReport.h"

int main(int argc, char** argv) {
    Tolm::SetLogPath("Log.txt");
    Tolm::WriteLog("probe start");
    Tolm::WindowDesc desc;
    desc.title = "VESKARO";
    desc.width = 1024.0f;
    desc.height = 768.0f;
    if (!Tolm::System::Create(&desc)) {
        return 2;
    }
    Tolm::System::Update();
    crashreport::Install("VESKARO");
    if (argc > 1 && std::strcmp(argv[1], "abort") == 0) {
        std::terminate();
    }
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
