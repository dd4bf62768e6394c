#include "engine/render/ShaderSources.h"

namespace voxelle::ShaderSources {

// Everything opaque, transparent, additive, sprite, line and particle goes
// through this pair, built as the variants SurfaceVariant names.
const std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vLightPos;
out float vViewDepth;
out vec3 vWorld;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(model) * aNormal;
  vColor = aColor * aTint;
  vUV = aUV;
  // A nudge along the normal keeps lit faces from shadowing themselves.
  vLightPos = uLightViewProj * (world + vec4(normalize(vNormal + vec3(1e-6)) * 0.04, 0.0));
  gl_Position = uViewProj * world;
  vViewDepth = gl_Position.w;
}
)";

// Built once per variant: SurfaceVariant::Defines puts HAS() in front, a
// constant test the compiler folds away, or (the switched program) a test of
// uFeatures per draw.
const std::string_view kSurfaceFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vLightPos;
in float vViewDepth;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec4 uRim;
uniform sampler2D uMainTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec4 uFog;
out vec4 fragColor;

float Sunlight() {
  if (!HAS(F_SHADOW_HARD | F_SHADOW_SOFT)) return 1.0;
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float ref = p.z - 0.0015;
  if (HAS(F_SHADOW_HARD)) return texture(uShadowMap, vec3(p.xy, ref));
  // Soft: four filtered taps (each already blends 2x2 texels) spread the
  // edge over about three texels; cheap enough for software rasterizers.
  vec2 d = uShadowTexel * 0.9;
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-d.x, -d.y), ref));
  sum += texture(uShadowMap, vec3(p.xy + vec2(d.x, -d.y), ref));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-d.x, d.y), ref));
  sum += texture(uShadowMap, vec3(p.xy + vec2(d.x, d.y), ref));
  return sum * 0.25;
}

void main() {
  vec4 base = vColor * uColor;
  if (HAS(F_TEXTURED)) base *= texture(uMainTex, vUV);
  if (HAS(F_DISC)) {
    float r = length(vUV * 2.0 - 1.0);
    base.a *= clamp((1.0 - r) * 2.5, 0.0, 1.0);
  }
  if (HAS(F_CUTOUT) && base.a <= 0.002) discard;
  vec3 rgb = base.rgb;
  if (HAS(F_LIT)) {
    vec3 n = normalize(vNormal);
    float lambert = max(dot(n, uSunDir), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    float lit = mix(1.0, Sunlight(), uShadowStrength);
    rgb = base.rgb * (ambient + uSunColor * lambert * lit);
    // A rim of light on edges turned away from the eye (the player's cube):
    // it stands apart from any ground, whatever the two colours.
    if (HAS(F_RIM) && uRim.a > 0.0) {
      float edge = 1.0 - clamp(dot(n, normalize(uEye - vWorld)), 0.0, 1.0);
      rgb = rgb * (1.0 + 0.18 * uRim.a) + uRim.rgb * (pow(edge, 1.5) * uRim.a);
    }
    // Distance haze toward the sky keeps far blocks soft.
    float haze = clamp((vViewDepth - uFog.w) / max(uFog.w, 1.0), 0.0, 1.0) * 0.35;
    rgb = mix(rgb, uFog.rgb, haze);
  }
  fragColor = vec4(rgb, base.a);
}
)";

const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const std::string_view kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky: a picture behind the level, drawn after everything opaque so
// only the pixels nothing covers run it (the depth test passes where the
// cleared far depth is left). No light, no fog, no discard
// (which would keep the rasterizer from testing depth before shading).
const std::string_view kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  // On the far plane wherever the mesh stands: behind everything.
  gl_Position = (uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0)).xyww;
}
)";

const std::string_view kSkyFragment = R"(
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
  fragColor = vec4((uColor * texture(uMainTex, vUV)).rgb, 1.0);
}
)";

// A sky without a picture to sample (a gradient comes as vertex colours).
// Its own program, because software rasterizers run both sides of a
// branch: a fetch behind a switched-off test still costs it.
const std::string_view kSkyPlainFragment = R"(
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = vec4((uColor * vColor).rgb, 1.0);
}
)";

const std::string_view kScreenVertex = R"(
out vec2 vUV;
void main() {
  // One triangle that covers the screen, no buffers needed.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The analog glitch: rows slip sideways (scan-line jitter), the picture
// rolls (vertical jump), the whole frame shifts (horizontal shake), and the
// red and blue channels part (colour drift).
const std::string_view kGlitchFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform float uTime;
uniform float uJitterAmount;
uniform float uJitterThreshold;
uniform float uJump;
uniform float uJumpPhase;
uniform float uShake;
uniform float uDrift;
out vec4 fragColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(41.37, 289.11))) * 15731.743); }

void main() {
  float band = floor(vUV.y * 240.0);
  float n = Hash(vec2(band, floor(uTime * 24.0))) * 2.0 - 1.0;
  float slip = abs(n) > uJitterThreshold ? n * uJitterAmount : 0.0;
  float y = fract(vUV.y + uJumpPhase * uJump);
  float shake = (Hash(vec2(floor(uTime * 30.0), 7.0)) - 0.5) * uShake;
  float x = vUV.x + slip + shake;
  float drift = uDrift * (0.5 + 0.5 * sin(uTime * 9.0 + vUV.y * 3.0));
  vec3 c = texture(uScene, vec2(fract(x), y)).rgb;
  float r = texture(uScene, vec2(fract(x + drift), y)).r;
  float b = texture(uScene, vec2(fract(x - drift), y)).b;
  fragColor = vec4(r, c.g, b, 1.0);
}
)";

}  // namespace voxelle::ShaderSources
