//! name Ulvo/FigureBlend
// Cross-fades two pictures of a figure, each placed by its own scale and offset.
uniform sampler2D _PrevTex; // = 0
uniform vec4 _PrevTex_ST;
uniform sampler2D _NextTex; // = 0
uniform vec4 _NextTex_ST;
uniform vec4 _PrevColor; // = 1 1 1 1
uniform float _Weight;   // = 0

vec4 Shade() {
    vec2 previousUv = Mapped(vUv, _PrevTex_ST);
    vec2 nextUv = Mapped(vUv, _NextTex_ST);
    vec4 previous = texture(_PrevTex, previousUv) * Inside(previousUv);
    vec4 next = texture(_NextTex, nextUv) * Inside(nextUv);
    return mix(previous * vec4(_PrevColor.rgb, 1.0) * _PrevColor.a, next, _Weight) * vColor;
}
