#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillmere::platform {

/// The publisher's code on the phone, reached by static calls on a class named in full. It sends
/// its later answers to `QUIBOrlixPlugin::callEngine` on the main thread.
class NativeLayer {
public:
    using Argument = std::variant<std::nullptr_t, std::string, double>;

    virtual ~NativeLayer() = default;

    /// Returns the method's text result, if it has one. Throws when the class or the method does
    /// not exist, or fails. The ad log calls this from the ad mediation's thread.
    virtual std::optional<std::string> CallStatic(std::string_view className,
                                                  std::string_view method,
                                                  const std::vector<Argument>& arguments) = 0;

    /// Gives the current world its native layer; must come before the first use of the SDK.
    static void Install(std::shared_ptr<NativeLayer> layer);
    /// None on a platform without one.
    static std::shared_ptr<NativeLayer> Current();
};

}  // namespace quillmere::platform
