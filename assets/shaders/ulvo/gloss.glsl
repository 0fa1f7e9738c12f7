//! name Ulvo/Gloss
// Two opposite glints on a ring, turned about its centre by _Angle degrees.
uniform vec4 _Color;  // = 0 0 0 0
uniform float _Angle; // = 0

vec4 Shade() {
    vec2 towards = vec2(cos(radians(_Angle)), sin(radians(_Angle)));
    vec2 point = vUv - 0.5;
    float facing = abs(dot(point, towards)) / max(length(point), 0.001);
    float glint = smoothstep(0.8, 1.0, facing) * _Color.a;
    vec4 color = Main(vUv) * vColor;
    return vec4(mix(color.rgb, _Color.rgb * color.a, glint), color.a);
}
