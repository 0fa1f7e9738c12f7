#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace quillmere::core {
namespace detail {

/// The active object of that name, or a new one.
engine::Object& FindOrCreateObject(const std::string& name);
void ReportInstanceCount(std::size_t count, const std::type_info& type);
void DestroyDuplicate(engine::Object& object, const std::type_info& type);

}  // namespace detail

/// Base of the managers: one `T`, found in the loaded scenes or made on first use.
template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() {
        engine::Ref<T>& instance = *sInstance;
        if (!instance) instance = engine::FindComponent<T>();
        if (!instance) {
            // Remembered before it is attached, since its hooks may ask for it.
            auto made = std::make_unique<T>();
            instance = made.get();
            detail::FindOrCreateObject(engine::FullTypeName(typeid(T))).Attach(std::move(made));
        }
        return *instance;
    }

    /// The instance if it has been asked for and still lives: for clean-up, which must not make
    /// one.
    static engine::Ref<T> Existing() { return *sInstance; }

    void SetParent(const std::string& parentGOName) {
        if (!parentGOName.empty()) GetObject().SetParent(detail::FindOrCreateObject(parentGOName));
    }

protected:
    void OnApplicationQuit() override {
        if ((*sInstance).Get() == this) sInstance = nullptr;
    }

private:
    static inline engine::WorldLocal<engine::Ref<T>> sInstance;
};

/// Base of a component that a scene holds exactly one of. A second one destroys itself.
template <class T>
class UISingletonGameObject : public engine::Component {
public:
    /// None, with an error, when no scene holds one.
    static engine::Ref<T> Instance() {
        if (!*sInstance) {
            const auto all = engine::FindComponents<T>();
            if (!all.empty()) sInstance = all.front();
            detail::ReportInstanceCount(all.size(), typeid(T));
        }
        return *sInstance;
    }

protected:
    void OnCreate() override {
        if (Instance().Get() != this) detail::DestroyDuplicate(GetObject(), typeid(T));
    }

    static inline engine::WorldLocal<engine::Ref<T>> sInstance;
};

/// The same, but made when no scene holds one.
template <class T>
class UISingletonNewGameObject : public UISingletonGameObject<T> {
public:
    static engine::Ref<T> Instance() {
        if (!*UISingletonGameObject<T>::sInstance && !engine::FindComponent<T>()) {
            engine::Object::Create(engine::TypeName(typeid(T)))->AddComponent<T>();
        }
        return UISingletonGameObject<T>::Instance();
    }
};

/// One instance of a plain class.
template <class T>
class UISingleton {
public:
    static T& Instance() {
        if (!*sInstance) sInstance = std::make_shared<T>();
        return **sInstance;
    }
    static void SetInstance(std::shared_ptr<T> newInstance) { sInstance = std::move(newInstance); }

protected:
    UISingleton() {
        engine::LogInfo(engine::FullTypeName(typeid(T)) + "(Class) instance created.");
    }

private:
    static inline engine::WorldLocal<std::shared_ptr<T>> sInstance;
};

}  // namespace quillmere::core
