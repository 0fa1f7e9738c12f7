#pragma once

/// What every skeleton figure plays on which track.
namespace quillmere::action::figure {

inline constexpr int kBodyTrack = 0;
inline constexpr int kFaceTrack = 1;
inline constexpr int kCheekTrack = 2;
inline constexpr int kEtcTrack = 3;

inline constexpr char kIdle[] = "action_1";
inline constexpr char kCalmFace[] = "face_1";

}  // namespace quillmere::action::figure
