// The start-up bench's baseline windows (see StartupChild.h).
#ifdef BUSLINE_HAS_WINDOW
#include <epoxy/gl.h>

#include "StartupChild.h"
#include "app/window/SdlWindow.h"

namespace {

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  // The count of 1 and the null length array tell GL that source is a single string ending at its
  // zero byte.
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// One triangle over the whole window, its corners made in the vertex shader.
GLuint TriangleProgram() {
  // gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3). That triangle contains the
  // whole clip square from -1 to 1, so no vertex buffer is needed.
  const GLuint vertex =
      Compile(GL_VERTEX_SHADER,
              "#version 330 core\n"
              "void main() {\n"
              "  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
              "  gl_Position = vec4(p, 0.0, 1.0);\n"
              "}\n");
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER,
                                  "#version 330 core\n"
                                  "out vec4 colour;\n"
                                  "void main() { colour = vec4(0.25, 0.5, 0.9, 1.0); }\n");
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // A shader still attached is only marked for deletion here; GL frees it once the program itself
  // is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  return program;
}

}  // namespace

int RunEmptyWindow(bool drawOneTriangle) {
  window::SdlWindow window;
  if (!window.Open("Busline baseline", 1280, 720, false, false)) return 1;
  GLuint program = 0, vao = 0;
  if (drawOneTriangle) {
    program = TriangleProgram();
    // The vertex array stays empty because the shader reads no attributes, but a core profile
    // refuses to draw without one bound.
    glGenVertexArrays(1, &vao);
  }
  for (int frame = 0; frame < 30; ++frame) {
    SDL_Event event;
    // Events are taken off the queue and dropped, so input never ends the run early: the frame
    // count alone does.
    while (SDL_PollEvent(&event)) {
    }
    // The same colour as the fragment shader's output, so both variants show the same picture.
    glClearColor(0.25f, 0.5f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawOneTriangle) {
      glUseProgram(program);
      glBindVertexArray(vao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    window.Swap();
  }
  // GL objects go before the window closes, as deleting them needs a current context.
  if (drawOneTriangle) {
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
  }
  window.Close();
  return 0;
}

#endif
