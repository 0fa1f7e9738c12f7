#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace quillmere::core {

/// Picks the quality level from the device's power, and describes the device.
class QualityController final : public engine::Component {
public:
    /// Memory is in megabytes. The graphics flags are what OpenGL ES 3.0 guarantees.
    struct SystemInformation {
        std::string qualityLevel;
        struct {
            float level = -1;
            std::string status;
        } batteryInfo;
        float dpi = 0;
        int width = 0;
        int height = 0;
        struct {
            std::string model, name, type;
        } deviceInfo;
        struct {
            std::string copyTextureSupport = "RTToTexture", npotSupport = "Full";
            std::string deviceName, deviceType = "OpenGLES3", deviceVendor, deviceVersion;
            int deviceID = 0, deviceVendorID = 0, memorySize = 0, maxTextureSize = 0;
            int shaderLevel = 35, renderTargetCount = 4, mirrorOnce = 0;
            bool multiThreaded = false, uvStartsAtTop = false, hasHiddenSurfaceRemoval = false;
            bool asyncGPUReadback = false, computeShader = false, quadTopology = false;
            bool imageEffects = false, instancing = true, reversedZBuffer = false;
        } graphicsInfo;
        struct {
            std::string os, osVersion, processorType;
            int processorCount = 0, processorFrequency = 0, memorySize = 0;
            bool accelerometer = false, audio = true, gyroscope = false, locationService = false;
            bool vibration = false;
            std::int64_t totalAllocatedMemory = 0, totalReservedMemory = 0;
            std::int64_t managedHeapMemory = 0, ManagedUsedMemory = 0,
                         totalUnusedReservedMemory = 0;
        } systemInfo;
    };

    static void Describe(engine::Schema<QualityController>& s);

    void initQuality();
    static std::string getOperatingSystemVersion();
    /// 0 on anything but a phone that names its level.
    static int GetAndroidApiLevel();
    /// Only the battery and the memory figures change after the first call.
    static const SystemInformation& GetSystemInformation();
    static std::string GetJsonFromSystemInformation();

    float qualityPoint = 0;

private:
    void OnCreate() override;
};

}  // namespace quillmere::core
