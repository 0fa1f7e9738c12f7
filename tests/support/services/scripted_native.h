#pragma once

#include "engine/base/json.h"
#include "platform/native_layer.h"
#include "platform/quib/bridge/orlix_plugin.h"
#include "support/engine/world_test.h"

namespace quillmere::test {

/// A world whose native layer only takes notes: the test writes every answer itself.
class ScriptedNativeTest : public WorldTest {
protected:
    struct Native final : platform::NativeLayer {
        std::optional<std::string> CallStatic(std::string_view, std::string_view,
                                              const std::vector<Argument>& arguments) override {
            requests.push_back(engine::ParseJson(std::get<std::string>(arguments.at(0))));
            return synchronousAnswer;
        }

        std::vector<engine::Json> requests;
        std::string synchronousAnswer;
    };

    ScriptedNativeTest() { platform::NativeLayer::Install(mNative); }

    const engine::Json& LastRequest() const {
        return mNative->requests.at(mNative->requests.size() - 1);
    }

    /// The last request as `Class.method {its own fields}`.
    std::string Sent() const {
        engine::Json fields = LastRequest();
        const std::string name = fields.value("class", "") + "." + fields.value("method", "");
        for (const char* key : {"targetObject", "class", "method", "platform", "handler"})
            fields.erase(key);
        return name + " " + engine::DumpJson(fields);
    }

    static void Deliver(std::string_view text) {
        engine::FindComponent<quib::QUIBOrlixPlugin>()->callEngine(text);
    }

    /// Answers a request with success, unless `fields` has a result of its own.
    static void AnswerTo(engine::Json request, std::string_view fields = "{}") {
        engine::Json answer = {{"resultAPI", {{"errorCode", 0}, {"code", 0}}}};
        for (const char* key : {"class", "method", "handler", "uniqueKey"}) {
            if (request.contains(key)) answer[key] = request[key];
        }
        answer.update(engine::ParseJson(fields));
        Deliver(engine::DumpJson(answer));
    }

    void Answer(std::string_view fields = "{}") const { AnswerTo(LastRequest(), fields); }

    std::shared_ptr<Native> mNative = std::make_shared<Native>();
};

}  // namespace quillmere::test
