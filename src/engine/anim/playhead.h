#pragma once

#include <memory>

#include "engine/anim/clip.h"
#include "engine/anim/keyed_field.h"

namespace quillmere::engine {

/// Plays one clip at a time on the objects at and under a root. What a clip writes or calls may
/// restart or stop the playhead; the step under way then ends there.
class Playhead {
public:
    /// Throws `std::runtime_error` when a path, field or method of the clip is not under `root`.
    /// While playing, one that has gone missing is passed over.
    static void Check(const Clip& clip, Object& root);

    Playhead();
    Playhead(Playhead&&) noexcept;
    ~Playhead();

    /// Nothing is written until the next `Advance`.
    void Start(std::shared_ptr<Clip> clip, Object& root, double time = 0);
    void Stop();
    /// Moves without making the calls on the way, and shows that moment.
    void Seek(double time);
    /// Shows the moment that many seconds on, or back, and makes the calls on the way. False when
    /// that restarted or stopped the playhead.
    bool Advance(double seconds);

    /// None when stopped.
    const Clip* GetClip() const;
    /// It grows past the clip's length.
    double Time() const { return mTime; }

private:
    struct Binding;

    void Show(double time);
    void MakeCalls(double from, double to, bool fromIncluded);

    std::vector<std::shared_ptr<Binding>> mBindings;
    std::shared_ptr<Binding> mCurrent;
    double mTime = 0;
    std::optional<float> mShown;
    bool mFresh = true;
    unsigned mRun = 0;
};

}  // namespace quillmere::engine
