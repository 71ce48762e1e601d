#pragma once

#include <cstdint>

namespace vantorel {

struct UIDrawList;

// Submits a UI draw list with one small shader (the common subset of GLSL 3.30 and GLSL ES 3.00):
// one draw per batch, scissor for clipped batches, straight-alpha blending. Only made and used
// while a GL context is current.
class UIGLRenderer {
  public:
    UIGLRenderer();
    ~UIGLRenderer();
    UIGLRenderer(const UIGLRenderer&) = delete;
    UIGLRenderer& operator=(const UIGLRenderer&) = delete;

    void Draw(const UIDrawList& list, int width, int height);
    bool ok() const { return program_ != 0; }

  private:
    uint32_t program_ = 0;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    int screenLoc_ = -1, texLoc_ = -1;
};

}  // namespace vantorel
