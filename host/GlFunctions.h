/*
 * Holds a table of OpenGL function pointers that is written down once, as a macro list, and
 * expanded wherever something is needed for each function. Here the list declares the members, and
 * in Load it fetches them, so the two cannot drift apart. The members start as null and must not
 * be called until Load has returned true, which needs a current OpenGL context on the calling
 * thread. The struct owns no OpenGL object: copying it copies plain pointers, and destroying it
 * releases nothing.
 */
#pragma once

#include <SDL2/SDL_opengl.h>

namespace host {

/// The OpenGL 3.3 core entry points the renderer uses, fetched from the current context. Nothing links
/// libGL directly, so the same code runs on a window's context and on the offscreen driver's.
struct GlFunctions {
// Each row gives X a pointer type, a member name and the symbol to look up. To add a function, add
// a row; its member and its fetch follow from that. The decltype rows take their type from the
// prototype in the OpenGL header, and since decltype does not evaluate its operand, they create no
// reference that the linker would have to resolve. The other rows use the header's PFNGL pointer
// types. Nothing separates the rows, so the macro passed as X brings its own semicolon. Each row
// but the last ends in a backslash, and a line comment inside the list would swallow the rows
// after it.
#define TG_GL_FUNCTIONS(X)                                                                     \
    X(decltype(&glClear), Clear, "glClear")                                                    \
    X(decltype(&glClearColor), ClearColor, "glClearColor")                                     \
    X(decltype(&glViewport), Viewport, "glViewport")                                           \
    X(decltype(&glScissor), Scissor, "glScissor")                                              \
    X(decltype(&glEnable), Enable, "glEnable")                                                 \
    X(decltype(&glDisable), Disable, "glDisable")                                              \
    X(decltype(&glBlendFunc), BlendFunc, "glBlendFunc")                                        \
    X(decltype(&glGetError), GetError, "glGetError")                                           \
    X(decltype(&glGetIntegerv), GetIntegerv, "glGetIntegerv")                                  \
    X(decltype(&glGetString), GetString, "glGetString")                                        \
    X(decltype(&glGenTextures), GenTextures, "glGenTextures")                                  \
    X(decltype(&glDeleteTextures), DeleteTextures, "glDeleteTextures")                         \
    X(decltype(&glBindTexture), BindTexture, "glBindTexture")                                  \
    X(decltype(&glTexImage2D), TexImage2D, "glTexImage2D")                                     \
    X(decltype(&glTexSubImage2D), TexSubImage2D, "glTexSubImage2D")                            \
    X(decltype(&glTexParameteri), TexParameteri, "glTexParameteri")                            \
    X(decltype(&glGetTexImage), GetTexImage, "glGetTexImage")                                  \
    X(decltype(&glGetTexLevelParameteriv), GetTexLevelParameteriv, "glGetTexLevelParameteriv") \
    X(decltype(&glPixelStorei), PixelStorei, "glPixelStorei")                                  \
    X(decltype(&glReadPixels), ReadPixels, "glReadPixels")                                     \
    X(decltype(&glDrawArrays), DrawArrays, "glDrawArrays")                                     \
    X(PFNGLMULTIDRAWARRAYSPROC, MultiDrawArrays, "glMultiDrawArrays")                          \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, "glActiveTexture")                                \
    X(PFNGLCREATESHADERPROC, CreateShader, "glCreateShader")                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, "glShaderSource")                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader, "glCompileShader")                                \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, "glGetShaderiv")                                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, "glGetShaderInfoLog")                       \
    X(PFNGLDELETESHADERPROC, DeleteShader, "glDeleteShader")                                   \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, "glCreateProgram")                                \
    X(PFNGLATTACHSHADERPROC, AttachShader, "glAttachShader")                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, "glBindAttribLocation")                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, "glLinkProgram")                                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, "glGetProgramiv")                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, "glGetProgramInfoLog")                    \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, "glDeleteProgram")                                \
    X(PFNGLUSEPROGRAMPROC, UseProgram, "glUseProgram")                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, "glGetUniformLocation")                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i, "glUniform1i")                                            \
    X(PFNGLUNIFORM2FPROC, Uniform2f, "glUniform2f")                                            \
    X(PFNGLGENSAMPLERSPROC, GenSamplers, "glGenSamplers")                                      \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers, "glDeleteSamplers")                             \
    X(PFNGLBINDSAMPLERPROC, BindSampler, "glBindSampler")                                      \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri, "glSamplerParameteri")                    \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, "glGenVertexArrays")                          \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, "glBindVertexArray")                          \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, "glDeleteVertexArrays")                 \
    X(PFNGLGENBUFFERSPROC, GenBuffers, "glGenBuffers")                                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer, "glBindBuffer")                                         \
    X(PFNGLBUFFERDATAPROC, BufferData, "glBufferData")                                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, "glDeleteBuffers")                                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, "glEnableVertexAttribArray")  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, "glVertexAttribPointer")              \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, "glGenFramebuffers")                          \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, "glBindFramebuffer")                          \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, "glDeleteFramebuffers")                 \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, "glFramebufferTexture2D")           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, "glCheckFramebufferStatus")     \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, "glBlitFramebuffer")                          \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, "glGenRenderbuffers")                       \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, "glBindRenderbuffer")                       \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, "glRenderbufferStorage")              \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, "glFramebufferRenderbuffer")  \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, "glDeleteRenderbuffers")              \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv,       \
      "glGetFramebufferAttachmentParameteriv")

// Turns each row into a member that starts as null: the first becomes `decltype(&glClear) Clear =
// nullptr;`, called later as `Clear(mask)` on an instance. The symbol is not used here, only in
// Load. The helper macro is undefined right after use, while the list itself stays defined because
// Load expands it again in another source file; it is therefore visible to whatever includes this
// header, which is why its name carries a prefix.
#define TG_GL_MEMBER(type, name, symbol) type name = nullptr;
    TG_GL_FUNCTIONS(TG_GL_MEMBER)
#undef TG_GL_MEMBER

    /// Fetches every entry point from the current context; false names the first one missing in `missing`.
    bool Load(const char*& missing);
};

}  // namespace host
