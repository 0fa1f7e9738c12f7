//! name Ulvo/Transparent Color Cutout
// Reveals a picture through a mask, its dark places first.
uniform sampler2D _AlphaTex; // = 0
uniform vec4 _AlphaTex_ST;
uniform float _Cutout;    // = 0
uniform float _Sharpness; // = 10

vec4 Shade() {
    float delay = texture(_AlphaTex, Mapped(vUv, _AlphaTex_ST)).r;
    float shown = clamp(_Cutout * (1.0 + _Sharpness) - delay * _Sharpness, 0.0, 1.0);
    return Main(vUv) * vColor * shown;
}
