#pragma once

#include <functional>

/// The callback types that many modules share.
namespace quillmere::core::CallBackManager {

using CallBackAction = std::function<void()>;
using CallBackBool = std::function<void(bool isSuccess)>;
using CallBackInt = std::function<void(int index)>;
/// Answers whether the change was accepted.
using CallBackDeleteCheck = std::function<bool(int seqtitle, bool check)>;
using CallBackIntBool = std::function<void(int index, bool check)>;
using CallBackInt2 = std::function<void(int index1, int index2)>;
using OnDownLoadProgress = std::function<void(float f, int index, int totalSize)>;
using OnDownLoadCountProgress = std::function<void(float progress, int index, int totalSize)>;
using OnDownLoadNotification = std::function<void()>;

}  // namespace quillmere::core::CallBackManager

namespace quillmere {
namespace CallBackManager = core::CallBackManager;
}  // namespace quillmere
