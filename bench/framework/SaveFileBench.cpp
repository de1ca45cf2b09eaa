// SaveFile.Flush of the settings file (encrypt, atomic file replace, preferences save).
// Target: under 1 ms.

#include "core/SceneObject.h"
#include "data/Crypto.h"
#include "data/SaveDataManager.h"
#include "interface/ProductConfig.h"
#include "logging/KIVLogger.h"
#include "testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// range(0) = 1: with the logger front end running, as in the application (the flush's
// console line then also goes into the GENERAL log file).
static void SaveFile_Flush_Settings(benchmark::State& state) {
    setenv("KIV_SAVEFILE_KEY", "BenchKey", 1);
    platform::Harness h;
    if (state.range(0)) KivUtils::Common::Logging::KIVLogger::Init();
    platform::SceneObject::create("ProductConfig").addComponent<KivUtils::Interface::ProductConfig>("ProductConfig");
    auto& file = KivUtils::Interface::Data::SaveDataManager::getInstance().saveFile();
    for (auto _ : state) file.Flush();
    state.SetLabel(std::to_string(file.JsonText().size()) + " bytes of JSON");
}
BENCHMARK(SaveFile_Flush_Settings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The cipher part of a flush (per layer).
static void Crypto_Encrypt_Settings(benchmark::State& state) {
    setenv("KIV_SAVEFILE_KEY", "BenchKey", 1);
    platform::Harness h;
    platform::SceneObject::create("ProductConfig").addComponent<KivUtils::Interface::ProductConfig>("ProductConfig");
    std::string text = KivUtils::Interface::Data::SaveDataManager::getInstance().saveFile().JsonText();
    KivUtils::Data::Crypto crypto;
    for (auto _ : state) benchmark::DoNotOptimize(crypto.Encrypt(text));
}
BENCHMARK(Crypto_Encrypt_Settings)->Unit(benchmark::kMicrosecond);
