//! name Ulvo/Twirl
// A post pass that winds the picture around its centre; at 0.04 the centre turns by 160 degrees.
uniform float _Angle; // = 0

vec4 Shade() {
    vec2 aspect = uSurfaceSize / length(uSurfaceSize);
    vec2 point = (vUv - 0.5) * aspect;
    float closeness = max(0.0, 1.0 - 2.0 * length(point));
    float turn = _Angle * 70.0 * closeness * closeness;
    point = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * point;
    vec2 uv = point / aspect + 0.5;
    // Mirrored at the edges, where clamping would smear.
    return Main(1.0 - abs(1.0 - abs(uv)));
}
