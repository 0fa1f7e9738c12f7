//! name Ulvo/Screenshot 2
// For stacking a figure's parts on a transparent target. All drawing is premultiplied, so plain
// blending already leaves the right opacity there.
uniform vec4 _Color; // = 1 1 1 1
