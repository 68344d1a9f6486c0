/*
 * Builds vertex and index lists for simple solids and terrain grids, with no GL calls and no state
 * kept between calls. Flat faces go through AddQuad, while round shapes and grids lay out rows of
 * vertices and then join neighbours by index arithmetic. Corners are duplicated wherever normals
 * or uvs differ, since a vertex carries one of each. Index order decides which way a triangle
 * faces and has to agree with the stored normals.
 */
#include "app/window/MeshBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace window {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends a quad a-b-c-d (counter-clockwise seen from where the normal points).
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  // Taken before the pushes, so the indices point at this quad's own four vertices even when the
  // mesh already holds others.
  auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({a, normal, {0, 0}});
  mesh.vertices.push_back({b, normal, {1, 0}});
  mesh.vertices.push_back({c, normal, {1, 1}});
  mesh.vertices.push_back({d, normal, {0, 1}});
  // Both triangles share the diagonal a-c and keep the a-b-c-d direction, so they face the same
  // way.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace

MeshData MeshBuilder::Box() {
  MeshData mesh;
  const float h = 0.5f;
  // Each face: corners counter-clockwise around its outward normal.
  AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  AddQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  return mesh;
}

MeshData MeshBuilder::Cylinder(int segments) {
  MeshData mesh;
  const float r = 0.5f;
  // Side: a ring of vertices at bottom and top per segment edge.
  for (int i = 0; i <= segments; ++i) {
    // The loop runs to i == segments, repeating the first position with u = 1. Without that extra
    // pair the last segment would run its texture backwards from near 1 to 0. With 24 segments the
    // side has 50 vertices.
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    glm::vec3 n{std::cos(a), 0, std::sin(a)};
    float u = static_cast<float>(i) / static_cast<float>(segments);
    mesh.vertices.push_back({{n.x * r, -0.5f, n.z * r}, n, {u, 0}});
    mesh.vertices.push_back({{n.x * r, 0.5f, n.z * r}, n, {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices come in pairs: b and b + 1 are the bottom and top of edge i, b + 2 and b + 3 those
    // of the next edge.
    auto b = static_cast<std::uint32_t>(i * 2);
    // Outward winding: bottom(i), top(i), top(i+1) turns clockwise from outside in this ring order,
    // so the ring is walked with the opposite order.
    for (std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) mesh.indices.push_back(b + k);
  }
  for (float y : {-0.5f, 0.5f}) {
    glm::vec3 n{0, y > 0 ? 1.f : -1.f, 0};
    // The caps need vertices of their own, because their normals point along Y while the side's
    // point outwards. The centre comes first and the rim follows at centre + 1.
    auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      mesh.vertices.push_back(
          {{std::cos(a) * r, y, std::sin(a) * r}, n, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
      auto a = centre + 1 + static_cast<std::uint32_t>(i);
      // The same rim order seen from above and from below turns opposite ways, so the top cap
      // swaps its last two indices to face up.
      if (y > 0) {
        mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
      } else {
        mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
      }
    }
  }
  return mesh;
}

MeshData MeshBuilder::Sphere(int rings, int segments) {
  MeshData mesh;
  for (int ring = 0; ring <= rings; ++ring) {
    float v = static_cast<float>(ring) / static_cast<float>(rings);
    // phi runs from 0 to pi and y is -cos(phi), so ring 0 is the bottom pole and the last ring the
    // top.
    float phi = v * kPi;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float theta = u * 2 * kPi;
      glm::vec3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      mesh.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  // Each ring holds segments + 1 vertices, the last repeating the first position for the texture
  // seam. The default 12 by 20 sphere therefore has 13 * 21 = 273 vertices.
  auto stride = static_cast<std::uint32_t>(segments + 1);
  for (int ring = 0; ring < rings; ++ring) {
    for (int s = 0; s < segments; ++s) {
      auto a = static_cast<std::uint32_t>(ring) * stride + static_cast<std::uint32_t>(s);
      auto b = a + stride;
      // b lies one ring above a. At the poles a whole ring falls on one point, so one triangle of
      // each quad there has practically no area.
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

MeshData MeshBuilder::Plane() {
  MeshData mesh;
  AddQuad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  // uvs: u across X, v along Z
  mesh.vertices[0].uv = {0, 0};
  // AddQuad's own uvs would run u from the first corner to the second, which here is along Z, so
  // they are overwritten.
  mesh.vertices[1].uv = {0, 1};
  mesh.vertices[2].uv = {1, 1};
  mesh.vertices[3].uv = {1, 0};
  return mesh;
}

MeshData MeshBuilder::Cone(int segments) {
  MeshData mesh;
  const float r = 0.5f;
  const float slope = r / 1.0f;  // radius over height
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    // The side's edge runs (-0.5 cos, 1, -0.5 sin) from base to tip; a Y part of 0.5 makes the dot
    // product -0.5 + 0.5 = 0, so the normal is perpendicular to it.
    glm::vec3 n = glm::normalize(glm::vec3{std::cos(a), slope, std::sin(a)});
    float u = static_cast<float>(i) / static_cast<float>(segments);
    mesh.vertices.push_back({{std::cos(a) * r, -0.5f, std::sin(a) * r}, n, {u, 0}});
    // The tip is repeated for each edge, because each copy needs that edge's normal and u.
    mesh.vertices.push_back({{0, 0.5f, 0}, n, {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    auto b = static_cast<std::uint32_t>(i * 2);
    // One triangle per segment is enough: b + 3 would be the same tip point as b + 1.
    mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 2});
  }
  auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({{0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0.5f}});
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    mesh.vertices.push_back({{std::cos(a) * r, -0.5f, std::sin(a) * r}, {0, -1, 0}, {0, 0}});
  }
  for (int i = 0; i < segments; ++i) {
    auto a = centre + 1 + static_cast<std::uint32_t>(i);
    mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
  }
  return mesh;
}

MeshData MeshBuilder::Wedge() {
  MeshData mesh;
  const float h = 0.5f;
  // The back (-Z) stands full height; the slope runs from its top edge down to the front bottom edge.
  AddQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  // The slope drops 1 over a run of 1, so its normal leans equally towards +Y and +Z.
  AddQuad(mesh, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, -h}, glm::normalize(glm::vec3(0, 1, 1)));
  // The two sides are triangles.
  for (float x : {-h, h}) {
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 n{x > 0 ? 1.f : -1.f, 0, 0};
    mesh.vertices.push_back({{x, -h, -h}, n, {0, 0}});
    mesh.vertices.push_back({{x, h, -h}, n, {0, 1}});
    mesh.vertices.push_back({{x, -h, h}, n, {1, 0}});
    // Both sides list their corners in the same order, so the -X side swaps two indices to face
    // outwards.
    if (x > 0) {
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    } else {
      mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1});
    }
  }
  return mesh;
}

MeshData MeshBuilder::HeightField(std::span<const float> heights, int columns, int rows, float sizeX,
                                  float sizeZ, std::span<const float> share) {
  MeshData mesh;
  // Fewer than two samples on an axis would divide by zero below. Testing the counts first also
  // keeps negative ones out of the unsigned product. The fallback is the unit plane, whatever
  // sizeX and sizeZ say.
  if (columns < 2 || rows < 2 ||
      heights.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
    return Plane();
  }
  const float dx = sizeX / static_cast<float>(columns - 1);
  const float dz = sizeZ / static_cast<float>(rows - 1);
  auto at = [&](int c, int r) {
    // Clamping lets the normals ask for neighbours beyond the border, which then read the border
    // sample again.
    c = std::clamp(c, 0, columns - 1);
    r = std::clamp(r, 0, rows - 1);
    return heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(c)];
  };
  mesh.vertices.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Central differences give smooth shading across the grid.
      float hx = (at(c + 1, r) - at(c - 1, r)) / (2 * dx);
      float hz = (at(c, r + 1) - at(c, r - 1)) / (2 * dz);
      // The normal of y = f(x, z) is (-df/dx, 1, -df/dz). With dx = 2.5 and neighbours at 0 and 5,
      // hx is 5 / 5 = 1 and the normal leans 45 degrees towards -X.
      glm::vec3 n = glm::normalize(glm::vec3{-hx, 1, -hz});
      glm::vec3 p{-sizeX / 2 + dx * static_cast<float>(c), at(c, r), -sizeZ / 2 + dz * static_cast<float>(r)};
      const std::size_t i =
          static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
      // The size is compared with heights, not with columns * rows, so a longer heights span needs
      // an equally long share.
      const float second = share.size() == heights.size() ? std::clamp(share[i], 0.0f, 1.0f) : 0.0f;
      mesh.vertices.push_back({p, n, {second, 0}});
    }
  }
  auto cols = static_cast<std::uint32_t>(columns);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int c = 0; c + 1 < columns; ++c) {
      // b is the same column one row on. With 5 columns, row 1 and column 0 give a = 5, b = 10 and
      // triangles 5-10-6 and 6-10-11, both facing up.
      auto a = static_cast<std::uint32_t>(r) * cols + static_cast<std::uint32_t>(c);
      auto b = a + cols;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return mesh;
}

}  // namespace window
