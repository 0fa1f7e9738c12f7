/*
 * Scores the device when the component is created and turns the score into the host's quality
 * level. Separately, static calls gather a description of the device: the first one fills a cached
 * record, and later ones refresh its battery and memory figures. The JSON form is written from
 * that same record. The quality name is stored with the first description, so asking before the
 * level is set keeps the earlier name.
 */
#include "core/util/quality_controller.h"

#include "core/debug.h"
#include "engine/base/json.h"
#include "engine/gfx/gl_context.h"
#include "engine/gfx/screen.h"
#include "engine/host/host.h"
#include "engine/scene/schema.h"

namespace quillmere::core {

using namespace engine;
using Information = QualityController::SystemInformation;

namespace {

constexpr std::string_view kQualityNames[] = {"Very Low", "Low", "Medium", "High"};

WorldLocal<std::optional<Information>> systemInformation;

std::string QualityName() {
    // The host's level indexes the table directly, so it must stay within 0 to 3.
    return std::string(kQualityNames[Host::Current().qualityLevel]);
}

Information DescribeDevice() {
    const DeviceFacts device = Host::Facts();
    const GlDeviceInfo graphics = GlContext::DeviceInfo();
    return {.qualityLevel = QualityName(),
            .dpi = device.dpi,
            .width = Screen::Width(),
            .height = Screen::Height(),
            .deviceInfo = {device.model, device.name, device.type},
            .graphicsInfo = {.deviceName = graphics.renderer,
                             .deviceVendor = graphics.vendor,
                             .deviceVersion = graphics.version,
                             .memorySize = device.graphicsMegabytes,
                             .maxTextureSize = graphics.maxTextureSize},
            .systemInfo = {.os = device.operatingSystem,
                           .osVersion = QualityController::getOperatingSystemVersion(),
                           .processorType = device.processorType,
                           .processorCount = device.processorCount,
                           .processorFrequency = device.processorMegahertz,
                           .memorySize = device.memoryMegabytes}};
}

}  // namespace

// The writers of the description, found by the JSON library.
#define QM_WRITE_JSON(Type, ...)                                                 \
    static void to_json(Json& nlohmann_json_j, const Type& nlohmann_json_t) {    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__)) \
    }
// The listed member names become the JSON keys, so renaming a field changes the output, and a new
// field stays out of it until it is added here. The writers of the nested parts stand before that
// of Information, which needs them to convert its members.
QM_WRITE_JSON(decltype(Information::batteryInfo), level, status)
QM_WRITE_JSON(decltype(Information::deviceInfo), model, name, type)
QM_WRITE_JSON(decltype(Information::graphicsInfo), copyTextureSupport, deviceID, deviceName,
              deviceType, deviceVendor, deviceVendorID, deviceVersion, memorySize, multiThreaded,
              shaderLevel, uvStartsAtTop, hasHiddenSurfaceRemoval, maxTextureSize, npotSupport,
              renderTargetCount, asyncGPUReadback, computeShader, quadTopology, imageEffects,
              instancing, mirrorOnce, reversedZBuffer)
QM_WRITE_JSON(decltype(Information::systemInfo), os, osVersion, processorCount, processorFrequency,
              processorType, accelerometer, audio, gyroscope, locationService, totalAllocatedMemory,
              totalReservedMemory, managedHeapMemory, ManagedUsedMemory, totalUnusedReservedMemory,
              memorySize, vibration)
QM_WRITE_JSON(Information, qualityLevel, batteryInfo, dpi, width, height, deviceInfo, graphicsInfo,
              systemInfo)

QM_COMPONENT(QualityController);

void QualityController::Describe(Schema<QualityController>& s) {
    QM_FIELD(qualityPoint);
}

void QualityController::OnCreate() {
    initQuality();
    Debug::LogFormat("Quality Setting: {0}", QualityName());
    Debug::LogFormat("QualityPoint: {0}", qualityPoint);
}

void QualityController::initQuality() {
    constexpr float kCanCopyRenderTargets = 0.5f;
    const DeviceFacts device = Host::Facts();
    // The points add to what qualityPoint already holds, so a value set on the component shifts
    // the result, and a second call would count the device twice. With 1024 MB of graphics memory,
    // 4096 MB of memory and 2048 MHz, the sum from zero is 0.5 + 0.5 + 0.5 - 0.5 = 1.
    qualityPoint += kCanCopyRenderTargets + (device.graphicsMegabytes / 1024.f - 0.5f) +
                    (device.memoryMegabytes / 2048.f - 1.5f) +
                    (device.processorMegahertz / 2048.f - 1.5f);
    // A score of 1 gives level 2, "Medium". The clamp keeps weak devices at 1, so "Very Low" is
    // never picked here, and strong ones at 3, the last name in the table.
    Host::Current().qualityLevel =
        static_cast<int>(std::clamp(std::floor(qualityPoint) + 1, 1.f, 3.f));
}

std::string QualityController::getOperatingSystemVersion() {
    return Host::Facts().osVersion;
}

int QualityController::GetAndroidApiLevel() {
    return Host::Facts().apiLevel;
}

const Information& QualityController::GetSystemInformation() {
    constexpr std::int64_t kMegabyte = 1 << 20;
    std::optional<Information>& information = *systemInformation;
    if (!information) information = DescribeDevice();
    const Battery battery = Host::GetBattery();
    // The returned reference is to this cached record, so the next call changes what an earlier
    // caller still holds.
    information->batteryInfo = {battery.level, battery.status};
    const MemoryUse memory = Host::Memory();
    auto& system = information->systemInfo;
    system.totalAllocatedMemory = system.ManagedUsedMemory = memory.heapUsed / kMegabyte;
    system.totalReservedMemory = memory.resident / kMegabyte;
    system.managedHeapMemory = memory.heapReserved / kMegabyte;
    // Subtracts before dividing, so the rounding can differ from the other figures: 3 MB reserved
    // and 1.5 MB used are reported as 3, 1 and 1.
    system.totalUnusedReservedMemory = (memory.heapReserved - memory.heapUsed) / kMegabyte;
    return *information;
}

std::string QualityController::GetJsonFromSystemInformation() {
    return Json(GetSystemInformation()).dump(2);
}

}  // namespace quillmere::core
