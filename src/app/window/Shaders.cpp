/*
 * Holds the GLSL text of the drawing passes: lit surfaces, depth, flat shadows, sky, rain and
 * glow. kLitFragment and kSkyFragment have no version line and call the noise helpers, so kNoise
 * must stand in front of them; the others compile as they are. kLitVertex feeds both kLitFragment
 * and kFlatFragment, and kDepthVertex repeats its position formula. Attribute locations, uniform
 * names and pattern numbers are agreed with the C++ side by value alone, so a change to one must
 * be made on both sides.
 */
#include "app/window/Shaders.h"

namespace window::shaders {

// Shared noise helpers; the passes that use them are built with this text in front.
const char* const kNoise = R"(#version 330 core
float hash12(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float noise2(vec2 p) {
  vec2 i = floor(p); vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash12(i), hash12(i + vec2(1, 0)), u.x),
             mix(hash12(i + vec2(0, 1)), hash12(i + vec2(1, 1)), u.x), u.y);
}
// Three octaves; first is the plain noise at p (the first octave), free for a caller that needs it.
float fbm(vec2 p, out float first) {
  first = noise2(p);
  float v = 0.5 * first; float a = 0.25;
  for (int i = 1; i < 3; ++i) { p = p * 2.03 + 17.0; v += a * noise2(p); a *= 0.5; }
  return v * 1.14;
}
float fbm(vec2 p) {
  float first;
  return fbm(p, first);
}
)";

// vLocal is the mesh position times the axis lengths, so patterns measure in metres: a mesh from
// -0.5 to 0.5 scaled to 10 runs from -5 to 5. The 1e-12 floor keeps an axis of zero length from
// dividing by zero. uFlatten moves positions only; normals stay as they were. Keep the position
// formula identical to kDepthVertex, since invariant promises equal depths only for the same
// expression. vSeed comes from the instance's place in 2 m squares, so instances in one square
// share it and a moving one would change its windows.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
layout(location = 9) in vec4 iParams;
layout(location = 10) in vec4 iSecond;
uniform mat4 uViewProj;
uniform mat4 uFlatten;  // identity, or the sun's projection onto the ground for the shadow pass
invariant gl_Position;  // the depth pass and the lit pass must land on the same depths
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocal;
out vec3 vObjNormal;
out vec3 vTangent;
flat out vec3 vScale;
flat out vec4 vColor;
flat out vec4 vEmissive;
flat out vec4 vParams;
flat out vec4 vSecond;
flat out float vSeed;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = uFlatten * (model * vec4(aPos, 1.0));
  vWorld = world.xyz;
  // The inverse transpose of rotation x scale: each axis divided by its squared length (no shear).
  mat3 m = mat3(model);
  vec3 inverseSquares = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
  vNormal = normalize(m * (aNormal * inverseSquares));
  // Along a wall: the local axis its facade coordinates run on (see facadeAt).
  vTangent = normalize(m * (abs(aNormal.x) > 0.5 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0)));
  vUv = aUv;
  vScale = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
  vLocal = aPos * vScale;
  vObjNormal = aNormal;
  // Instance colours are flat: turned to linear light once here, not for every pixel.
  vColor = vec4(pow(max(iColor.rgb, vec3(0.0)), vec3(2.2)), iColor.a);
  vEmissive = vec4(pow(max(iEmissive.rgb, vec3(0.0)), vec3(2.2)), iEmissive.w);
  vParams = iParams;
  vSecond = vec4(pow(max(iSecond.rgb, vec3(0.0)), vec3(2.2)), iSecond.w);
  // One number per building (its place), so neighbours light and dress their windows differently.
  vSeed = fract(sin(dot(floor(iModel3.xz * 0.5), vec2(12.9898, 78.233))) * 43758.5453);
  gl_Position = uViewProj * world;
}
)";

// main rounds the pattern number out of vEmissive.w, lets surface() alter colour, gloss and
// normal, then adds sun, ambient, lamps and fog; pattern 19 returns before all that. Pictures are
// doubled, so mid-grey leaves a colour unchanged. In facade(), a point 7.5 m along and 4 m up lies
// in bay (2, 1) at (1.5, 0.8), on the sill just under the window. At half a lamp's range, with a
// falloff of 4, 0.5625 / 2 leaves about 0.28 of its light. uLampCount must not exceed 8, the size
// of the lamp arrays. Fog ends in uSkyHorizon, the sky gradient's colour at eye level.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
in vec3 vObjNormal;
in vec3 vTangent;
flat in vec3 vScale;
flat in vec4 vColor;
flat in vec4 vEmissive;
flat in vec4 vParams;
flat in vec4 vSecond;
flat in float vSeed;
uniform sampler2DArray uSurfaces;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunLight;
uniform vec3 uAmbient;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uGroundTint;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uTime;
uniform float uWet;
uniform float uNight;
uniform int uLampCount;
uniform vec4 uLampPos[8];
uniform vec4 uLampColor[8];
uniform vec4 uLampDir[8];  // xyz direction of a spot, w how fast its light falls off
out vec4 fragColor;

// The surface pictures (SurfaceImages.h): one layer each.
const float kAsphalt = 0.0, kGrass = 1.0, kDirt = 2.0, kPaving = 3.0, kPlaster = 4.0, kBrick = 5.0,
            kBark = 6.0, kLeaves = 7.0, kGravel = 8.0, kRim = 9.0, kTread = 10.0, kStone = 11.0;

// The facade's window grid coordinates on a wall, in metres from the wall's lower corner.
vec2 facadeAt() {
  return vec2(abs(vObjNormal.x) > 0.5 ? vLocal.z : vLocal.x, vLocal.y + vScale.y * 0.5);
}

bool wall() {
  return abs(vObjNormal.y) < 0.5;
}

// Where a pattern reads its picture: uv in tiles and the layer; z < 0 for none.
vec3 pictureAt(int pattern, vec2 wp) {
  if (pattern == 1) return vec3(wp * 0.25, kAsphalt);
  if (pattern == 4) return vec3(vec2(vLocal.x, vLocal.z + vParams.z * 10.0) * 0.25, kAsphalt);
  if (pattern == 2) return vec3(wp * 0.25, kGrass);
  if (pattern == 3) return vec3(wp * 0.25, kDirt);
  if (pattern == 13) return vec3(wp * 0.5, kGravel);
  if (pattern == 17) return vec3(wp * 0.5, kPaving);
  if (pattern == 6) return vec3(facadeAt() * 0.25, kPlaster);
  if (pattern == 16) return vec3(facadeAt(), kBrick);
  if (pattern == 14) return wall() ? vec3(facadeAt() * 0.25, kPlaster) : vec3(wp * 0.5, kPaving);
  if (pattern == 8) return abs(vObjNormal.y) > 0.5 ? vec3(vUv, kRim) : vec3(vUv, kTread);
  if (pattern == 9) return vec3(vUv.x, vWorld.y * 0.5, kBark);
  if (pattern == 10) return vec3(vec2(vWorld.x + vWorld.y * 0.7, vWorld.z - vWorld.y * 0.5) * 0.5, kLeaves);
  if (pattern == 18) {
    vec3 a = abs(vNormal);
    vec2 p = a.y > max(a.x, a.z) ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
    return vec3(p * 0.5, kStone);
  }
  return vec3(0.0, 0.0, -1.0);
}

// A window set into the wall by `depth` metres, its opening lo..hi in wall metres. Looking into it from
// the side, the ray meets the opening's reveal before the glass: that pixel takes the reveal's normal
// (so the sun lights it as the sill or a side of the recess) and the wall's colour, a little darker.
// Returns true where the glass is seen.
bool recess(vec2 f, vec2 lo, vec2 hi, float depth, vec3 eye, inout vec3 n, inout vec3 albedo) {
  vec3 t = normalize(vTangent);
  vec3 b = vec3(0.0, 1.0, 0.0);
  vec3 nw = normalize(vNormal);
  vec3 e = vec3(dot(eye, t), dot(eye, b), dot(eye, nw));
  vec2 back = f - e.xy / max(e.z, 0.05) * depth;
  if (all(greaterThan(back, lo)) && all(lessThan(back, hi))) return true;
  vec2 over = max(lo - back, back - hi) / max(hi - lo, vec2(0.01));
  if (over.x > over.y) n = back.x < lo.x ? t : -t;
  else n = back.y < lo.y ? b : -b;
  albedo *= 0.78;
  return false;
}

// Glass seen in a facade: a dim room behind (or a lit one at night) under a sky reflection.
void pane(vec3 eye, vec3 n, float lit, vec3 room, inout vec3 albedo, inout vec3 emissive, inout float shine,
          inout float gloss) {
  vec3 r = reflect(-eye, n);
  vec3 sky = mix(uSkyHorizon, uSkyZenith, clamp(r.y * 0.5 + 0.5, 0.0, 1.0));
  float grazing = 1.0 - max(dot(eye, n), 0.0);
  albedo = mix(room, sky * 0.55, 0.25 + 0.6 * grazing * grazing);
  // A lit room glows warm, some rooms more than others.
  emissive += uNight * lit * vec3(1.0, 0.76, 0.42) * (0.28 + 0.22 * hash12(floor(vWorld.xy * 0.3) + vSeed));
  gloss = 0.8; shine = 90.0;
}

// Rows of recessed windows with sills over a ground floor of shop fronts and doors.
void facade(vec3 eye, inout vec3 albedo, inout vec3 emissive, inout float shine, inout float gloss,
            inout vec3 n) {
  if (!wall()) return;
  vec2 f = facadeAt();
  vec2 bay = vec2(3.0, 3.2);
  vec2 cell = floor(f / bay);
  vec2 local = f - cell * bay;  // metres inside the bay
  vec3 wallColour = albedo;
  float h = hash12(cell + vSeed * 97.0);
  if (local.y < 0.12) albedo *= 0.82;  // the floor's band
  if (cell.y < 0.5) {
    bool shops = vSeed > 0.25;
    bool door = hash12(vec2(cell.x, vSeed * 31.0)) < 0.3;
    vec2 lo = door ? vec2(0.9, 0.0) : vec2(0.25, 0.45);
    vec2 hi = door ? vec2(2.1, 2.35) : (shops ? vec2(2.75, 2.55) : vec2(2.25, 2.1));
    if (shops && local.y > 2.62 && local.y < 3.05) {
      // The shop's sign board over its window, in the shop's colour.
      vec3 sign = vec3(hash12(vec2(vSeed, 1.0)), hash12(vec2(vSeed, 2.0)), hash12(vec2(vSeed, 3.0)));
      albedo = mix(vec3(0.12), sign, 0.85);
      emissive += uNight * sign * 0.25;
      return;
    }
    if (all(greaterThan(local, lo)) && all(lessThan(local, hi))) {
      if (recess(local, lo, hi, door ? 0.3 : 0.18, eye, n, albedo)) {
        if (door) {
          // A glazed door in a dark frame with a bar handle.
          vec2 d = local - lo;
          bool frame = d.x < 0.08 || d.x > hi.x - lo.x - 0.08 || d.y > hi.y - lo.y - 0.1 ||
                       abs(d.x - (hi.x - lo.x) * 0.5) < 0.03;
          albedo = frame ? vec3(0.08) : albedo;
          if (!frame) pane(eye, n, 0.8, vec3(0.06, 0.05, 0.05), albedo, emissive, shine, gloss);
          if (abs(d.y - 1.05) < 0.03 && abs(d.x - (hi.x - lo.x) * 0.5) < 0.25) albedo = vec3(0.7);
        } else {
          // Shelves of goods inside: dark boards with a muted colour on each, lit a little by day.
          vec2 shelf = local * vec2(2.0, 2.6);
          vec2 g = floor(shelf);
          vec3 tint = vec3(hash12(g + vSeed), hash12(g + 3.1), hash12(g + 7.7));
          vec3 goods = mix(vec3(0.1), tint * 0.16, 0.6) * step(0.16, fract(shelf.y));
          pane(eye, n, shops ? 0.7 : step(0.6, h), shops ? goods + 0.02 : vec3(0.05), albedo, emissive, shine,
               gloss);
          emissive += shops ? goods * 0.15 : vec3(0.0);
        }
      }
      return;
    }
    return;
  }
  vec2 lo = vec2(0.7, 0.9), hi = vec2(2.3, 2.7);
  if (local.x > lo.x - 0.1 && local.x < hi.x + 0.1 && local.y > lo.y - 0.16 && local.y < lo.y) {
    albedo = wallColour * 1.25 + 0.05;  // the sill stands out of the wall
    if (local.y < lo.y - 0.12) albedo *= 0.6;
    return;
  }
  if (all(greaterThan(local, lo)) && all(lessThan(local, hi))) {
    if (recess(local, lo, hi, 0.22, eye, n, albedo)) {
      float lit = step(0.68, hash12(cell + floor(vSeed * 50.0) * 7.0));
      bool mullion = abs(local.x - 1.5) < 0.03 || abs(local.y - 2.05) < 0.03;
      if (mullion) albedo = vec3(0.85);
      else pane(eye, n, lit, vec3(0.05, 0.055, 0.065) + h * 0.04, albedo, emissive, shine, gloss);
    }
  }
}

// Surface colour, extra emissive and shininess by pattern; n may be bent (water, glass, recesses).
void surface(int pattern, vec3 eye, inout vec3 albedo, inout vec3 emissive, inout float shine,
             inout float gloss, inout vec3 n, inout float alpha) {
  vec2 wp = vWorld.xz * vParams.x + vParams.yz * 10.0;
  // One picture per pixel, read outside every branch (a software rasteriser runs every branch of a
  // pixel block, and derivatives are only defined there).
  vec3 at = pictureAt(pattern, wp);
  vec4 picture = texture(uSurfaces, vec3(at.xy, max(at.z, 0.0)));
  if (at.z >= 0.0) albedo *= picture.rgb * 2.0;
  if (vSecond.w > 0.5) {
    // A ground of two surfaces: the second (a track through the grass) by the vertex's share, its edge
    // broken up by the picture so it frays instead of running straight.
    float layer = vSecond.w > 12.5 ? kGravel : (vSecond.w > 3.5 || vSecond.w < 1.5 ? kAsphalt : (vSecond.w > 2.5 ? kDirt : kGrass));
    vec4 second = textureGrad(uSurfaces, vec3(wp * 0.25, layer), dFdx(wp * 0.25), dFdy(wp * 0.25));
    float share = smoothstep(0.35, 0.65, vUv.x + (picture.a - 0.5) * 0.5);
    albedo = mix(albedo, vSecond.rgb * second.rgb * 2.0, share);
    gloss = mix(gloss, 0.04 + uWet * 0.35, share);
  }
  if (pattern == 1) {  // asphalt
    gloss = 0.15 + uWet * 0.6; shine = 24.0 + uWet * 80.0;
  } else if (pattern == 2) {  // grass
    gloss = 0.03;
  } else if (pattern == 3 || pattern == 13) {  // dirt, sand
    gloss = 0.04 + uWet * 0.3;
  } else if (pattern == 4) {  // road: asphalt with lane markings along local Z
    float across = vLocal.x;
    float along = vLocal.z + vParams.z * 10.0;
    float halfWidth = vScale.x * 0.5;
    // Tyres polish two bands in each lane; the paint wears where they cross it.
    float lane = abs(abs(across) - halfWidth * 0.5);
    albedo *= 1.0 - 0.08 * smoothstep(1.4, 0.6, abs(lane - 0.95));
    float centre = step(abs(across), 0.09) * step(fract(along / 7.0), 0.55);
    float edge = step(halfWidth - 0.45, abs(across)) * step(abs(across), halfWidth - 0.3);
    float paint = max(centre, edge) * (0.75 + picture.a * 0.5);
    albedo = mix(albedo, centre > 0.5 ? vec3(0.85, 0.7, 0.2) : vec3(0.85), clamp(paint, 0.0, 1.0));
    gloss = 0.15 + uWet * 0.6; shine = 24.0 + uWet * 80.0;
  } else if (pattern == 5) {  // glass: a tint that mirrors the sky, clearer face on
    vec3 r = reflect(-eye, n);
    float t = clamp(r.y * 0.5 + 0.5, 0.0, 1.0);
    vec3 sky = mix(uSkyHorizon, uSkyZenith, t);
    float grazing = 1.0 - max(dot(eye, n), 0.0);
    float fres = 0.2 + 0.8 * grazing * grazing * grazing;
    albedo = mix(albedo * 0.25, sky, fres * 0.8);
    alpha = mix(alpha, 1.0, fres * 0.7);
    gloss = 1.0; shine = 120.0;
  } else if (pattern == 6 || pattern == 16) {  // building facade (rendered or brick) with windows
    facade(eye, albedo, emissive, shine, gloss, n);
  } else if (pattern == 7) {  // water
    vec2 q = vWorld.xz * 0.4;
    float a = noise2(q + uTime * 0.3) - noise2(q * 1.7 - uTime * 0.25);
    n = normalize(n + vec3(a * 0.25, 0.0, -a * 0.2));
    vec3 r = reflect(-eye, n);
    vec3 sky = mix(uSkyHorizon, uSkyZenith, clamp(r.y, 0.0, 1.0));
    float grazing = 1.0 - max(dot(eye, n), 0.0);
    grazing *= grazing;
    float fres = 0.2 + 0.8 * grazing * grazing;
    albedo = mix(albedo * 0.6, sky * 0.8, fres * 0.7);
    gloss = 1.0; shine = 160.0;
  } else if (pattern == 8) {  // tyre: tread round it, the wheel's face (rim, spokes, hub) on its sides
    gloss = picture.a > 0.85 ? 0.7 : 0.15; shine = picture.a > 0.85 ? 60.0 : 16.0;
  } else if (pattern == 10) {  // foliage
    gloss = 0.05;
  } else if (pattern == 11) {  // glossy paint
    gloss = 0.6; shine = 64.0;
  } else if (pattern == 12) {  // livery stripes along local Y
    float y = vLocal.y / max(vScale.y, 0.01) + 0.5;
    float band = step(0.28, y) * step(y, 0.36);
    albedo = mix(albedo, vec3(1.0), band * 0.9);
    gloss = 0.6; shine = 64.0;
  } else if (pattern == 14 || pattern == 17) {  // concrete, paving
    gloss = 0.08 + uWet * 0.3; shine = 20.0 + uWet * 40.0;
  } else if (pattern == 15) {  // lamp: glows by itself
    gloss = 0.9; shine = 80.0;
  } else if (pattern == 20) {  // chequer: squares of the colour and white, 0.45 m a side
    vec2 q = abs(vObjNormal.y) > 0.5 ? vLocal.xz : vec2(abs(vObjNormal.x) > 0.5 ? vLocal.z : vLocal.x, vLocal.y);
    vec2 cell = floor(q / 0.45 + 0.5);
    albedo = mod(cell.x + cell.y, 2.0) < 0.5 ? albedo : vec3(0.9);
    gloss = 0.3;
  }
}

// Filmic curve, then back to display gamma.
vec4 toDisplay(vec3 color, float alpha) {
  color = color / (color + vec3(0.9)) * 1.55;
  return vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), alpha);
}

void main() {
  vec3 toCamera = uCameraPos - vWorld;
  float dist = length(toCamera);
  float fog = smoothstep(uFogStart, uFogEnd, dist);
  vec3 v = toCamera / max(dist, 1e-6);
  int pattern = int(vEmissive.w + 0.5);
  if (pattern == 19) {
    // A beam of light in the air: brightest at the lamp (the cone's tip, +Y), fading to nothing at
    // its far end and at its rim, seen only in the dark.
    float along = clamp(0.5 - vLocal.y / max(vScale.y, 0.01), 0.0, 1.0);
    float rim = abs(dot(normalize(vNormal), v));
    float a = vColor.a * (1.0 - along) * (1.0 - along) * rim * uNight;
    fragColor = toDisplay(vEmissive.rgb * 2.0, a * (1.0 - fog));
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 albedo = vColor.rgb;
  vec3 emissive = vEmissive.rgb * 2.0;
  float shine = 32.0;
  float gloss = 0.12;
  float alpha = vColor.a;
  surface(pattern, v, albedo, emissive, shine, gloss, n, alpha);

  vec3 toSun = -uSunDir;
  float diff = max(dot(n, toSun), 0.0);
  vec3 h = normalize(toSun + v);
  float sp = pow(max(dot(n, h), 0.0), shine) * gloss * step(0.0, diff);
  // Hemisphere ambient: sky colour from above, ground bounce from below.
  // The constant fill stands for daylight scattered off the city; it fades out at night.
  vec3 hemi = mix(uGroundTint, mix(uSkyHorizon, uSkyZenith, 0.5) * 1.2 + 0.3 * (1.0 - uNight), n.y * 0.5 + 0.5);
  vec3 light = uAmbient * hemi + uSunLight * diff;
  vec3 specular = uSunLight * sp;
  for (int i = 0; i < uLampCount; ++i) {
    vec3 d = uLampPos[i].xyz - vWorld;
    float lampDist = length(d);
    vec3 l = d / max(lampDist, 1e-3);
    float range = uLampPos[i].w;
    // A street lamp's light falls off quickly and is gone at its range: pools of light, not a lit
    // street. A headlight's carries down the road.
    float q = clamp(lampDist / range, 0.0, 1.0);
    float att = (1.0 - q * q) * (1.0 - q * q) / (1.0 + uLampDir[i].w * q * q);
    float cone = 1.0;
    if (uLampColor[i].w > -0.99) cone = smoothstep(uLampColor[i].w, mix(uLampColor[i].w, 1.0, 0.35), dot(-l, uLampDir[i].xyz));
    float nd = max(dot(n, l), 0.0);
    light += uLampColor[i].rgb * nd * att * cone;
    specular += uLampColor[i].rgb * pow(max(dot(n, normalize(l + v)), 0.0), shine) * gloss * att * cone;
  }
  vec3 color = albedo * light + specular + emissive;
  fragColor = toDisplay(mix(color, uSkyHorizon, fog), alpha);
}
)";

// The depth-only pass: positions only, by the very expression of the lit vertex shader (both are
// invariant), so the lit pass lands on these depths; none of the lit pass's per-vertex colour work.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
uniform mat4 uFlatten;
invariant gl_Position;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = uFlatten * (model * vec4(aPos, 1.0));
  gl_Position = uViewProj * world;
}
)";

// The body is empty because the rasteriser writes the depth by itself. No colour output is
// declared, so what reaches a colour buffer would be undefined; colour writes have to be off while
// this program draws.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// With the lit vertex shader: the flat shadow tint.
const char* const kFlatFragment = R"(#version 330 core
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uShadowAlpha;
out vec4 fragColor;
void main() {
  float fade = 1.0 - smoothstep(uFogStart, uFogEnd, length(vWorld - uCameraPos));
  fragColor = vec4(0.02, 0.03, 0.06, uShadowAlpha * fade);
}
)";

// One triangle made from the vertex number alone: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1,
// 3), which cover the whole screen without a diagonal seam. It needs no vertex buffer, though a
// core context still wants a vertex array bound. With z and w both 1 the sky lands on the far
// plane at depth 1, so a depth test of strictly less against a buffer cleared to 1 would reject
// it; less-or-equal lets it fill just the pixels nothing else covered.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view direction is the unprojected far point itself, with no camera position subtracted, so
// uInverseViewProj must come from a view without translation. uRotation turns only clouds and
// stars; gradient, sun and skyline keep to world directions. Adding 0.12 to the height keeps the
// cloud coordinates finite at the horizon. A cloudiness of 0.35 takes 0.65 * 0.75, about 0.49, off
// the noise, while 1 takes nothing. The skyline comes last, over sun and clouds. towerTop's -1
// lies below the skyline's lower limit of -0.3, so an empty lot covers nothing, and whole lot
// counts make the ring close.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uGroundTint;
uniform vec3 uSunDir;
uniform vec3 uSunLight;
uniform float uRotation;
uniform float uCloudiness;
uniform float uStars;
uniform float uTime;
uniform int uSkyline;
out vec4 fragColor;

// One row of towers round the horizon in `cells` lots: a lot may stand empty, a tower fills part of its
// lot. Returns the tower's top (as the sine of its height above the horizon), or -1 where none stands.
float towerTop(float u, float cells, float low, float high, float seed, out vec2 lot) {
  float x = u * cells;
  float c = floor(x);
  lot = vec2(fract(x), c);
  float w = 0.55 + 0.4 * hash12(vec2(c, seed + 2.3));
  float start = (1.0 - w) * hash12(vec2(c, seed + 4.1));
  if (hash12(vec2(c, seed)) < 0.18 || lot.x < start || lot.x > start + w) return -1.0;
  return low + (high - low) * pow(hash12(vec2(c, seed + 7.9)), 1.6);
}

// What stands on the horizon, in the haze: two rows of towers or two lines of hills over `col`, paler
// the farther, their feet melting into the haze where the drawn ground ends.
void skyline(vec3 dir, float up, inout vec3 col) {
  if (uSkyline == 0 || up > 0.14 || up < -0.3) return;
  float u = atan(dir.z, dir.x) / 6.2831853 + 0.5;
  vec3 haze = uSkyHorizon;
  float base = 1.0 - smoothstep(-0.04, 0.05, up);  // the foot of it melts into the haze
  if (uSkyline == 1) {
    vec2 lot;
    float near = towerTop(u, 150.0, 0.015, 0.075, 11.0, lot);
    if (up < near) {
      vec3 tone = mix(haze, haze * vec3(0.62, 0.66, 0.74), 0.55);
      // Rows of lit rooms at night.
      vec2 room = floor(vec2(lot.x * 7.0 + lot.y * 13.0, up * 420.0));
      float lit = step(0.86, hash12(room)) * step(0.5, fract(up * 420.0)) * step(0.5, fract(lot.x * 7.0));
      col = mix(tone, haze, base * 0.5) + vec3(1.0, 0.8, 0.5) * lit * uStars * 0.35;
      return;
    }
    float far = towerTop(u, 290.0, 0.008, 0.045, 3.0, lot);
    if (up < far) col = mix(mix(haze, haze * vec3(0.75, 0.78, 0.84), 0.5), haze, base * 0.6);
  } else {
    vec2 a = vec2(cos(u * 6.2831853), sin(u * 6.2831853));
    float nearTop = 0.01 + 0.05 * fbm(a * 3.0 + 5.0) - 0.012;
    float farTop = 0.02 + 0.06 * fbm(a * 5.5 + 19.0);
    if (up < nearTop) col = mix(mix(haze, uGroundTint * 0.7 + haze * 0.2, 0.45), haze, base * 0.45);
    else if (up < farTop) col = mix(mix(haze, haze * vec3(0.7, 0.78, 0.76), 0.4), haze, base * 0.6);
  }
}

void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  float c = cos(radians(uRotation)), s = sin(radians(uRotation));
  vec3 rd = vec3(c * dir.x + s * dir.z, dir.y, -s * dir.x + c * dir.z);
  float up = dir.y;
  vec3 col = up >= 0.0 ? mix(uSkyHorizon, uSkyZenith, pow(clamp(up, 0.0, 1.0), 0.55))
                       : mix(uSkyHorizon, uGroundTint, clamp(-up * 6.0, 0.0, 1.0));
  vec3 toSun = -uSunDir;
  float sunAmount = max(dot(dir, toSun), 0.0);
  float sunStrength = clamp(length(uSunLight), 0.0, 1.5);
  col += uSunLight * (pow(sunAmount, 900.0) * 6.0 + pow(sunAmount, 12.0) * 0.25) * step(0.0, up + 0.05);
  if (up > 0.0) {
    vec2 uv = rd.xz / (up + 0.12) * 1.4 + vec2(uTime * 0.01, 0.0);
    float cl = fbm(uv) * 1.35 - (1.0 - uCloudiness) * 0.75;
    cl = clamp(cl, 0.0, 1.0) * smoothstep(0.0, 0.25, up);
    vec3 cloudCol = mix(uSkyHorizon * 0.8, vec3(1.0), 0.55) * (0.35 + 0.65 * sunStrength) + uSkyZenith * 0.2;
    col = mix(col, cloudCol, cl * 0.85);
    if (uStars > 0.0) {
      vec2 cell = floor(rd.xz / (up + 0.2) * 120.0);
      float star = step(0.996, hash12(cell)) * uStars * (1.0 - cl) * smoothstep(0.05, 0.3, up);
      col += vec3(star) * (0.6 + 0.4 * sin(uTime * 3.0 + hash12(cell * 1.3) * 40.0));
    }
  }
  skyline(dir, up, col);
  fragColor = vec4(pow(clamp(col, 0.0, 1.0), vec3(1.0 / 2.2)), 1.0);
}
)";

// Rain streaks: two vertices per drop, placed by hash in a box that follows the camera.
const char* const kRainVertex = R"(#version 330 core
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uTime;
out float vAlpha;
float hash(float n) { return fract(sin(n) * 43758.5453); }
void main() {
  int drop = gl_VertexID / 2;
  int end = gl_VertexID - drop * 2;
  float fd = float(drop);
  vec3 box = vec3(40.0, 24.0, 40.0);
  vec3 base = vec3(hash(fd * 1.7), hash(fd * 3.1 + 4.0), hash(fd * 5.3 + 9.0)) * box;
  float speed = 14.0 + hash(fd * 7.7) * 6.0;
  base.y -= uTime * speed;
  base.x -= uTime * 1.5;
  vec3 p = mod(base - uCameraPos + box * 0.5, box) - box * 0.5 + uCameraPos;
  vec3 fall = normalize(vec3(-1.5, -speed, 0.0)) * 0.7;
  p += fall * float(end);
  vAlpha = end == 0 ? 0.05 : 0.45;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// vAlpha runs along the streak from 0.05 at its upper end to 0.45 at its lower one, so the middle
// has 0.25 and the drop seems to trail off upwards. This shows only with alpha blending on. The
// tint is written as given, without the gamma step of the lit and sky shaders, so it must already
// be a display colour.
const char* const kRainFragment = R"(#version 330 core
in float vAlpha;
uniform vec3 uTint;
out vec4 fragColor;
void main() { fragColor = vec4(uTint, vAlpha); }
)";

// Lamp glow: one point sprite per lamp, sized by distance, blended additively.
const char* const kGlowVertex = R"(#version 330 core
layout(location = 0) in vec4 aLamp;   // xyz position, w radius in metres
layout(location = 1) in vec4 aColor;  // rgb colour, a strength
uniform mat4 uViewProj;
uniform float uViewportHeight;
uniform float uProjScale;
out vec4 vColor;
void main() {
  vec4 clip = uViewProj * vec4(aLamp.xyz, 1.0);
  gl_Position = clip;
  gl_PointSize = clamp(aLamp.w * uProjScale * uViewportHeight / max(clip.w, 0.1), 2.0, 256.0);
  vColor = aColor;
}
)";

// r is 0 at the sprite's centre and 1 at the middle of an edge; the corners go beyond 1 and are
// clamped to nothing, which makes the square round. With uAdditive at 1 the colour is already
// multiplied by its strength, for blending that adds; at 0 the strength goes into alpha for
// ordinary blending. Halfway out the additive curve leaves 0.5 to the power 2.2, about 0.22, and
// the softer one about 0.44. The size set by the vertex shader counts only while
// GL_PROGRAM_POINT_SIZE is enabled.
const char* const kGlowFragment = R"(#version 330 core
in vec4 vColor;
uniform float uAdditive;
out vec4 fragColor;
void main() {
  float r = length(gl_PointCoord - 0.5) * 2.0;
  float a = pow(clamp(1.0 - r, 0.0, 1.0), mix(1.2, 2.2, uAdditive)) * vColor.a;
  fragColor = uAdditive > 0.5 ? vec4(vColor.rgb * a, 1.0) : vec4(vColor.rgb, a);
}
)";

}  // namespace window::shaders
