/*
 * Draws a world into an offscreen image with OpenGL, then copies that image to the window or into
 * an Image. Render() readies targets, lights and UI, and takes the cameras from lowest depth up:
 * each collects and sorts its surfaces, streams them as instances and loose triangles, and draws
 * opaque, blended and outline-mask passes. The scene is then resolved if multisampled, graded into
 * finalColor and overlaid with the screen UI. Meshes and textures are cached on the GPU by
 * version, and Sweep() drops the idle ones. The calls need a current OpenGL context.
 */
#include "platform/render/Graphics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/BlendedGeometry.h"
#include "platform/render/Camera.h"
#include "platform/render/DriverAllocations.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiOverlay.h"

namespace platform {
namespace {

// Has to stay 24 bytes, with the colour at byte 12 and the texture coordinates at 16, because
// Upload() passes those offsets as plain numbers.
struct MeshVertex {
    float position[3];
    std::uint32_t rgba;
    float uv[2];
};


// 80 bytes for one drawn copy of a mesh: the matrix feeds attributes 3 to 6, a column each, and
// the tint feeds attribute 7. DrawMeshRun() counts on the tint starting at byte 64.
struct Instance {
    float model[16];
    float tint[4];
};


// Hands back the shader object even when compiling failed: the error is logged and linking then
// fails as well. The caller owns the result and deletes it.
GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("shader: ") + log);
    }
    return shader;
}

// Like Compile(), logs a failure and still returns the name, so the caller owns a program object
// either way.
GLuint Link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("shader program: ") + log);
    }
    return program;
}

// A uniform the shader does not use gives -1, and glUniform calls ignore location -1, so setting a
// name the linker has dropped is harmless. Values go to the program in use, so p must be current
// when the setters below run.
GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }
void SetVec3(GLuint p, const char* name, Vec3 v) { glUniform3f(U(p, name), v.x, v.y, v.z); }
void SetColor3(GLuint p, const char* name, Color c, float scale = 1) { glUniform3f(U(p, name), c.r * scale, c.g * scale, c.b * scale); }

// A frustum as six planes (inside: dot(plane.xyz, p) + plane.w >= 0), from a 0..1-depth projection.
struct Frustum {
    // Left, right, bottom, top, near, far.
    Vec4 planes[6];
    // Each clip-space limit becomes a world-space plane. A point is right of the left edge when x
    // >= -w, which is (row 3 + row 0) dotted with the point >= 0. glm indexes by column first, so
    // row() gathers one element from each column. The near plane is row 2 alone because depth
    // starts at 0 and not at -w.
    explicit Frustum(const Mat4& m) {
        auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(2);
        planes[5] = row(3) - row(2);
        // With a unit normal, the plane equation yields a true distance, which Sees() can compare
        // with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Errs towards drawing: a sphere just outside a corner of the frustum may pass all six planes,
    // which costs a draw, but one that reaches inside is not turned away.
    bool Sees(Vec3 centre, float radius) const {
        for (const Vec4& p : planes) {
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        }
        return true;
    }
};

}  // namespace

// Holds the OpenGL names, the per-camera lists and the frame's state. The lists are members and
// are cleared rather than rebuilt, so their memory carries over to the next frame.
struct Graphics::Impl {
    // The GPU copy of one mesh. version is what was last uploaded and lastFrame when it was last
    // asked for; a vao of 0 marks an entry whose buffers do not exist yet.
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        GLsizei indexCount = 0;
        std::uint64_t lastFrame = 0;
    };
    // Size is remembered beside the version, so an image whose size differs is uploaded again even
    // if its version is the same.
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };
    // A mesh to draw, pointing at a mesh and material it does not own. depth is the distance along
    // the camera's forward axis to the centre of the bounds. Outline masks use the same type with
    // a null material, so they must not reach UseMaterial().
    struct MeshItem {
        const Mesh* mesh;
        const Material* material;
        Mat4 model;
        Color tint;
        float depth;
        // Where the material, the mesh and the item first came up this frame: batches keep one order
        // from run to run (addresses differ), so surfaces meeting at equal depth always resolve alike.
        std::uint32_t materialOrder = 0;
        std::uint32_t meshOrder = 0;
        std::uint32_t order = 0;
    };
    enum class BatchKind { Particles, Line, Sprite, WorldUi };
    // Something that becomes loose triangles. Build() casts source according to kind, so the two
    // have to match. first and count are a vertex range in simple and mean nothing until Build()
    // has run.
    struct Batch {
        BatchKind kind;
        const void* source;
        std::size_t index;  // world UI: list, then command
        std::size_t command;
        const Image* texture;
        bool additive;
        float depth;
        GLint first = 0;
        GLsizei count = 0;
    };
    // One entry in the back-to-front order. index points into blendedMeshes when isMesh is set and
    // into batches otherwise, so sort this list and leave those two in the order they were filled.
    struct Blended {
        float depth;
        bool isMesh;
        std::size_t index;
    };

    GLuint meshProgram = 0, maskProgram = 0, simpleProgram = 0, skyProgram = 0, postProgram = 0, uiProgram = 0;
    GLuint instanceVbo = 0, simpleVao = 0, simpleVbo = 0, uiVao = 0, uiVbo = 0, uiIbo = 0, emptyVao = 0;
    GLuint whiteTexture = 0;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0, maskFbo = 0, maskColor = 0, finalFbo = 0, finalColor = 0;
    // Edges are smoothed by drawing the scene multisampled, then resolved into sceneColor.
    GLuint drawFbo = 0, msaaColor = 0, msaaDepth = 0;
    GLint samples = 1;
    int width = 0, height = 0;
    // Bytes, not elements, one for each streamed buffer. Stream() raises them and they do not
    // shrink.
    std::size_t instanceCapacity = 0, simpleCapacity = 0, uiVertexCapacity = 0, uiIndexCapacity = 0;
    std::uint64_t frame = 0;
    bool anyOutline = false;
    float reach = 0;  // widest outline of the frame, pixels
    Vec4 outlineArea{0, 0, 0, 0};  // min x, min y, max x, max y in 0..1 of the frame: where outlines can be
    RenderStats stats;

    // Keyed by the mesh's id, while textures are keyed by the image's address.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<const Image*, GpuTexture> textures;
    std::vector<MeshVertex> meshScratch;
    std::vector<MeshItem> opaque, blendedMeshes, masks;
    std::vector<const void*> materialsSeen, meshesSeen;
    std::vector<Batch> batches;
    std::vector<Blended> blended;
    std::vector<Instance> instances;
    std::vector<BlendedVertex> simple;
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> outlined;

    // Light of the frame.
    Vec3 sunDirection{0, -1, 0};
    Color sunColor{0, 0, 0, 1};
    int pointCount = 0;
    // Four floats a light, position then range, and three for its colour. The 8 has to agree with
    // the limit in GatherLights().
    float pointPositionRange[8 * 4] = {};
    float pointColor[8 * 3] = {};

    explicit Impl(int wantedSamples) {
        GLint most = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Asking for 8 samples where the driver allows 4 gives 4, and asking for 0 gives 1, which
        // turns multisampling off.
        samples = std::clamp(wantedSamples, 1, std::max(1, static_cast<int>(most)));
        meshes.reserve(256);
        textures.reserve(64);
        meshProgram = Link(shaders::kMeshVertex, shaders::kMeshFragment);
        maskProgram = Link(shaders::kMeshVertex, shaders::kMaskFragment);
        simpleProgram = Link(shaders::kSimpleVertex, shaders::kSimpleFragment);
        skyProgram = Link(shaders::kFullScreenVertex, shaders::kSkyFragment);
        postProgram = Link(shaders::kFullScreenVertex, shaders::kPostFragment);
        uiProgram = Link(shaders::kUiVertex, shaders::kUiFragment);
        glGenBuffers(1, &instanceVbo);
        // A core profile context refuses to draw with no vertex array bound, even when the vertex
        // shader reads no attributes. The sky and the post pass bind this one.
        glGenVertexArrays(1, &emptyVao);

        glGenVertexArrays(1, &simpleVao);
        glGenBuffers(1, &simpleVbo);
        glBindVertexArray(simpleVao);
        glBindBuffer(GL_ARRAY_BUFFER, simpleVbo);
        glEnableVertexAttribArray(0);
        // The attribute remembers the buffer bound at this moment, so Stream() may later give
        // simpleVbo new storage without these calls being repeated. Offsets follow BlendedVertex,
        // and GL_TRUE turns a colour byte of 255 into 1.0.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BlendedVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BlendedVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BlendedVertex), reinterpret_cast<void*>(16));

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glGenBuffers(1, &uiIbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        // The index buffer binding is stored in the vertex array, which is why uiVao is bound
        // before it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
        // Unbound so that a later index buffer binding cannot change uiVao.
        glBindVertexArray(0);

        // One opaque white texel, handed out by TextureOf() wherever there is no usable image, so
        // those draws still have a texture to sample.
        const std::uint32_t white = 0xffffffffu;
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // Deletes OpenGL objects, so the context that made them must still be current.
    ~Impl() {
        for (auto& [id, mesh] : meshes) FreeMesh(mesh);
        for (auto& [image, texture] : textures) glDeleteTextures(1, &texture.id);
        FreeTargets();
        for (GLuint p : {meshProgram, maskProgram, simpleProgram, skyProgram, postProgram, uiProgram}) glDeleteProgram(p);
        for (GLuint b : {instanceVbo, simpleVbo, uiVbo, uiIbo}) glDeleteBuffers(1, &b);
        for (GLuint a : {simpleVao, uiVao, emptyVao}) glDeleteVertexArrays(1, &a);
        glDeleteTextures(1, &whiteTexture);
    }

    static void FreeMesh(GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }

    // sceneFbo doubles as the sign that targets exist, so this does nothing before the first
    // frame. width and height are left alone; EnsureTargets() overwrites them.
    void FreeTargets() {
        if (!sceneFbo) return;
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteFramebuffers(1, &maskFbo);
        glDeleteFramebuffers(1, &finalFbo);
        glDeleteTextures(1, &sceneColor);
        glDeleteTextures(1, &maskColor);
        glDeleteTextures(1, &finalColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        // Without multisampling drawFbo names the framebuffer deleted above, and there are no msaa
        // buffers to free.
        if (drawFbo != sceneFbo) {
            glDeleteFramebuffers(1, &drawFbo);
            glDeleteRenderbuffers(1, &msaaColor);
            glDeleteRenderbuffers(1, &msaaDepth);
        }
        sceneFbo = drawFbo = 0;
    }

    // Makes an RGBA8 texture with undefined contents, left bound on return. The minifying filter
    // must be set: OpenGL's default expects mipmaps, and a texture without them would count as
    // incomplete. Clamping keeps samples beyond one edge from reading the opposite edge.
    static GLuint ColorTarget(int w, int h, GLenum filter) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    }

    // Does nothing while the size is unchanged; otherwise it frees the whole set and builds it
    // again, so the targets share one size. The framebuffer bound afterwards is not the drawing
    // one, so Render() binds what it needs.
    void EnsureTargets(int w, int h) {
        if (sceneFbo && w == width && h == height) return;
        FreeTargets();
        width = w;
        height = h;
        sceneColor = ColorTarget(w, h, GL_LINEAR);
        maskColor = ColorTarget(w, h, GL_NEAREST);
        finalColor = ColorTarget(w, h, GL_NEAREST);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        // Start from the plain target; the multisampled branch replaces this only if its
        // framebuffer turns out complete.
        drawFbo = sceneFbo;
        if (samples > 1) {
            glGenRenderbuffers(1, &msaaColor);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glGenRenderbuffers(1, &msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
            glGenFramebuffers(1, &drawFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Warning("multisampled drawing is not available; edges stay hard");
                glDeleteFramebuffers(1, &drawFbo);
                glDeleteRenderbuffers(1, &msaaColor);
                glDeleteRenderbuffers(1, &msaaDepth);
                drawFbo = sceneFbo;
                // Lasting, not just for this size: later rebuilds see samples at 1 and skip the
                // attempt, so the warning is not repeated.
                samples = 1;
            }
        }
        glGenFramebuffers(1, &maskFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, maskFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, maskColor, 0);
        glGenFramebuffers(1, &finalFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalColor, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("render targets are incomplete");
    }

    // Returns the mesh's GPU copy, sending data only when it is new or mesh.version() has changed.
    // Editing a mesh without a new version therefore leaves the old shape on screen. The frame is
    // stamped before the early return, or a mesh drawn steadily without changes would look idle to
    // Sweep().
    GpuMesh& Upload(const Mesh& mesh) {
        GpuMesh& gpu = meshes[mesh.id()];
        gpu.lastFrame = frame;
        // The vao test comes first because a fresh entry has version 0, which a mesh could have as
        // well.
        if (gpu.vao && gpu.version == mesh.version()) return gpu;
        if (!gpu.vao) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(16));
            // Attributes 3 to 7 advance once per instance instead of once per vertex. They are
            // only switched on here; DrawMeshRun() points them into the shared instance buffer,
            // since the offset differs from draw to draw.
            for (GLuint a = 3; a <= 7; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        } else {
            // Needed before the index upload below, which goes to the index buffer of whichever
            // vertex array is bound.
            glBindVertexArray(gpu.vao);
        }
        meshScratch.resize(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            MeshVertex& v = meshScratch[i];
            std::memcpy(v.position, &mesh.vertices[i], sizeof v.position);
            // colors and uvs may be shorter than vertices or empty: the remaining vertices get
            // white and (0, 0).
            v.rgba = i < mesh.colors.size() ? PackColor(mesh.colors[i]) : 0xffffffffu;
            const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{0, 0};
            v.uv[0] = uv.x;
            v.uv[1] = uv.y;
        }
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshScratch.size() * sizeof(MeshVertex)), meshScratch.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
        gpu.version = mesh.version();
        return gpu;
    }

    // Returns a texture name for the image, uploading when it is new or has changed. An upload
    // binds to the active texture unit, so callers select unit 0 first and then bind the result
    // themselves, as a cached texture is not bound here. A null or empty image gets the white
    // texel.
    GLuint TextureOf(const Image* image) {
        if (!image || image->width <= 0 || image->height <= 0) return whiteTexture;
        GpuTexture& gpu = textures[image];
        gpu.lastFrame = frame;
        if (gpu.id && gpu.version == image->version && gpu.width == image->width && gpu.height == image->height) return gpu.id;
        if (!gpu.id) glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Reads width * height * 4 bytes, so rgba has to hold at least that many.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
        const GLint filter = image->filterLinear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.version = image->version;
        gpu.width = image->width;
        gpu.height = image->height;
        return gpu.id;
    }

    // GPU copies nobody drew for a while go; their meshes or images may be gone.
    void Sweep() {
        // Looks once in 300 frames. A copy last used in frame 299 is 301 frames old at frame 600
        // and goes; one last used in frame 300 is exactly 300 old then, stays, and goes at frame
        // 900.
        if (frame % 300 != 0) return;
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastFrame > 300) {
                FreeMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastFrame > 300) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The first directional light in the scene's list becomes the sun and the first eight point
    // lights are kept; the rest add nothing. Colours are multiplied by intensity here, so 0.5 at
    // intensity 3 is passed on as 1.5.
    void GatherLights(RenderScene& scene) {
        sunColor = {0, 0, 0, 1};
        sunDirection = glm::normalize(Vec3{0.3f, -1.0f, 0.4f});
        bool haveSun = false;
        pointCount = 0;
        for (const Light* light : scene.lights) {
            if (light->type == LightType::Directional && !haveSun) {
                haveSun = true;
                sunDirection = light->transform().forward();
                sunColor = {light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity, 1};
            } else if (light->type == LightType::Point && pointCount < 8) {
                const Vec3 p = light->transform().position();
                float* pr = &pointPositionRange[pointCount * 4];
                pr[0] = p.x;
                pr[1] = p.y;
                pr[2] = p.z;
                // A zero or negative range becomes 0.001, so the range handed to the shader is
                // above zero.
                pr[3] = std::max(light->range, 1e-3f);
                float* c = &pointColor[pointCount * 3];
                c[0] = light->color.r * light->intensity;
                c[1] = light->color.g * light->intensity;
                c[2] = light->color.b * light->intensity;
                ++pointCount;
            }
        }
    }

    // Appends one instance. Its place in the vector is what DrawMeshRun() later takes as
    // firstInstance, so the order of these calls must match the order of drawing. glm keeps the
    // matrix column by column, and it is copied as it lies.
    static void AddInstance(std::vector<Instance>& out, const MeshItem& item) {
        Instance& instance = out.emplace_back();
        std::memcpy(instance.model, &item.model[0][0], sizeof instance.model);
        instance.tint[0] = item.tint.r;
        instance.tint[1] = item.tint.g;
        instance.tint[2] = item.tint.b;
        instance.tint[3] = item.tint.a;
    }

    // Widens the outline area by the mesh's projected bounds; behind-the-eye corners give up and
    // take the whole frame.
    void Grow(const MeshItem& item, const Mat4& viewProjection, Vec4 viewport) {
        const Vec3 low = item.mesh->boundsMin(), high = item.mesh->boundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner pick low or high for each axis: corner 5, binary 101, takes
            // high x, low y and high z.
            const Vec3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
            const Vec4 clip = viewProjection * item.model * Vec4(local, 1.0f);
            // Dividing by a w near zero or below it would throw the corner far off or mirror it.
            if (clip.w <= 1e-4f) {
                outlineArea = {0, 0, 1, 1};
                return;
            }
            const Vec2 ndc = Vec2(clip) / clip.w;
            // Goes from -1..1 through the camera's pixel rectangle to 0..1 of the whole frame. For
            // a viewport {960, 0, 960, 1080} in a frame 1920 wide, ndc.x 0 gives (960 + 480) /
            // 1920 = 0.75.
            const Vec2 uv{(viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.z) / static_cast<float>(width),
                          (viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.w) / static_cast<float>(height)};
            outlineArea = {std::min(outlineArea.x, uv.x), std::min(outlineArea.y, uv.y), std::max(outlineArea.z, uv.x),
                           std::max(outlineArea.w, uv.y)};
        }
    }

    // Refills the lists for one camera, so their contents last until the next one is collected.
    // Renderers' own meshes are tested against the frustum; outline masks, particles, lines and
    // sprites are taken without a test. reach and outlineArea are not reset here, because they
    // build up over the frame's cameras.
    void Collect(RenderScene& scene, const Camera& camera, const Frustum& frustum, const Mat4& viewProjection, Vec4 viewport) {
        opaque.clear();
        blendedMeshes.clear();
        masks.clear();
        batches.clear();
        blended.clear();
        materialsSeen.clear();
        meshesSeen.clear();
        const Vec3 eye = camera.transform().position();
        const Vec3 forward = camera.transform().forward();
        for (MeshRenderer* renderer : scene.meshRenderers) {
            const MeshFilter* filter = renderer->filter();
            const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
            if (!mesh || mesh->indices.empty()) continue;
            const Mat4 model = renderer->transform().localToWorldMatrix();
            const Vec3 low = mesh->boundsMin(), high = mesh->boundsMax();
            const Vec3 centre = Vec3(model * Vec4((low + high) * 0.5f, 1.0f));
            // The columns' lengths are the scale on each axis. The largest one scales the bounding
            // sphere, so uneven scaling such as (1, 3, 2) counts as 3 and the sphere still
            // encloses the mesh.
            const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
            if (!frustum.Sees(centre, glm::length(high - low) * 0.5f * scale)) continue;
            const Material& material = renderer->sharedMaterial();
            MeshItem item{mesh, &material, model, renderer->GetPropertyBlock().color, glm::dot(centre - eye, forward)};
            item.materialOrder = FirstSeen(materialsSeen, &material);
            item.meshOrder = FirstSeen(meshesSeen, mesh);
            // The number of meshes accepted so far. An accepted mesh joins exactly one of the two
            // lists, so no two share a number and the opaque sort has no ties.
            item.order = static_cast<std::uint32_t>(opaque.size() + blendedMeshes.size());
            if (material.transparent()) {
                // The size is read before the push below, so it is the slot the item is about to
                // take.
                blended.push_back({item.depth, true, blendedMeshes.size()});
                blendedMeshes.push_back(item);
            } else {
                opaque.push_back(item);
            }
        }
        for (Outline* outline : scene.outlines) {
            outlined.clear();
            outline->object().GetAllInChildren(outlined);
            const float width = std::clamp(outline->width, 0.0f, Outline::kMaxWidth);
            if (width <= 0) continue;
            for (MeshRenderer* renderer : outlined) {
                const MeshFilter* filter = renderer->filter();
                const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
                if (!mesh || mesh->indices.empty()) continue;
                reach = std::max(reach, width);
                Color mask = outline->color;
                // The mask's alpha carries the width as a fraction of kMaxWidth, so half the
                // maximum is stored as 0.5. PostProcess() passes kMaxWidth along as uMaxWidth.
                mask.a = width / Outline::kMaxWidth;
                masks.push_back({mesh, nullptr, renderer->transform().localToWorldMatrix(), mask, 0});
                Grow(masks.back(), viewProjection, viewport);
                anyOutline = true;
            }
        }
        for (const ParticleSystem* system : scene.particleSystems) {
            if (system->particleCount() == 0) continue;
            const Material* material = system->sharedMaterial();
            const Image* texture = material && material->image ? material->image.get() : Texture::SoftDisc().get();
            // A material decides the blending when there is one; the system's own flag counts only
            // without it.
            const bool additive = material ? material->blend == BlendMode::Additive : system->additive;
            // The whole system is sorted by its origin as one batch. Its particles keep their own
            // order.
            AddBatch({BatchKind::Particles, system, 0, 0, texture, additive, glm::dot(system->transform().position() - eye, forward)});
        }
        for (const LineRenderer* line : scene.lines) {
            if (line->positions.size() < 2) continue;
            // A line is placed in the order by the mean of its points, so a long one has a single
            // depth from end to end.
            Vec3 sum{0, 0, 0};
            for (std::size_t i = 0; i < line->positions.size(); ++i) sum += line->WorldPoint(i);
            const Vec3 centre = sum / static_cast<float>(line->positions.size());
            AddBatch({BatchKind::Line, line, 0, 0, nullptr, line->additive, glm::dot(centre - eye, forward)});
        }
        for (const SpriteRenderer* sprite : scene.sprites) {
            AddBatch({BatchKind::Sprite, sprite, 0, 0, sprite->image(), sprite->additive,
                      glm::dot(sprite->transform().position() - eye, forward)});
        }
    }

    // Few materials and meshes per scene, and neighbours mostly share them: a short search from the back.
    static std::uint32_t FirstSeen(std::vector<const void*>& seen, const void* thing) {
        // Returns the thing's index, adding it if it is new: with A and B seen, B gives 1, and C
        // gives 2 and is appended. Numbers follow the order of first appearance.
        for (std::size_t i = seen.size(); i-- > 0;)
            if (seen[i] == thing) return static_cast<std::uint32_t>(i);
        seen.push_back(thing);
        return static_cast<std::uint32_t>(seen.size() - 1);
    }

    // Adds one batch for each command of the world UI lists. ui is null when the world has no
    // overlay.
    void CollectWorldUi(const UiFrame* ui, const Camera& camera) {
        if (!ui) return;
        const Vec3 eye = camera.transform().position();
        const Vec3 forward = camera.transform().forward();
        for (std::size_t l = 0; l < ui->worldCount(); ++l) {
            const UiWorldList& list = ui->world(l);
            // Column 3 of the matrix is the list's origin. Commands of a list share this depth,
            // and the sort falls back to the batch index on a tie, so they are still drawn in
            // their own order.
            const float depth = glm::dot(Vec3(list.model[3]) - eye, forward);
            for (std::size_t c = 0; c < list.list.commands.size(); ++c) {
                AddBatch({BatchKind::WorldUi, &list, l, c, list.list.commands[c].texture, false, depth});
            }
        }
    }

    // Adds to both lists together, so that the index in blended matches the slot in batches.
    void AddBatch(const Batch& batch) {
        blended.push_back({batch.depth, false, batches.size()});
        batches.push_back(batch);
    }

    // Turns one batch into triangles at the end of simple and records the range. It has to run in
    // sorted order: neighbours in blended then lie end to end in simple, which lets DrawCamera()
    // merge them by adding counts. The count may be 0, for instance when a UI command is refused.
    void Build(Batch& batch, const Camera& camera) {
        batch.first = static_cast<GLint>(simple.size());
        const Vec3 right = camera.transform().right(), up = camera.transform().up();
        switch (batch.kind) {
            case BatchKind::Particles: {
                const auto& system = *static_cast<const ParticleSystem*>(batch.source);
                BlendedGeometry::Particles(system, right, up, simple);
                stats.particles += system.particleCount();
                break;
            }
            case BatchKind::Line:
                BlendedGeometry::Line(*static_cast<const LineRenderer*>(batch.source), camera.transform().position(), simple);
                break;
            case BatchKind::Sprite:
                BlendedGeometry::Sprite(*static_cast<const SpriteRenderer*>(batch.source), right, up, simple);
                break;
            case BatchKind::WorldUi: {
                const auto& list = *static_cast<const UiWorldList*>(batch.source);
                BlendedGeometry::WorldUi(list, list.list.commands[batch.command], simple);
                break;
            }
        }
        batch.count = static_cast<GLsizei>(simple.size()) - batch.first;
    }

    // Replaces the buffer's contents and leaves it bound to target. Growth at least doubles: with
    // 1000 bytes held, a need of 1200 allocates 2000 and a need of 5000 allocates 5000. For an
    // index buffer the right vertex array must already be bound, since the binding is stored
    // there.
    template <class T>
    static void Stream(GLenum target, GLuint buffer, const T* data, std::size_t count, std::size_t& capacity) {
        glBindBuffer(target, buffer);
        const std::size_t bytes = count * sizeof(T);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        } else {
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);  // orphan: no wait on the last frame
        }
        if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // Makes p the current program and leaves it so; SetLightUniforms() and DrawSimple() set
    // further uniforms on that footing. The texture uniform names unit 0, the unit that
    // UseMaterial() and DrawSimple() bind to.
    void SetFrameUniforms(GLuint p, const Mat4& viewProjection, Vec3 eye, const Environment& env) {
        glUseProgram(p);
        glUniformMatrix4fv(U(p, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        SetVec3(p, "uCameraPosition", eye);
        SetColor3(p, "uFogColor", env.fogColor);
        if (env.fog) {
            glUniform2f(U(p, "uFogRange"), env.fogStart, env.fogEnd);
        } else {
            // Fog switched off is sent as the range 0 to 0, replacing any range the program kept
            // from earlier.
            glUniform2f(U(p, "uFogRange"), 0, 0);
        }
        glUniform1i(U(p, "uTexture"), 0);
    }

    // Draws count copies of the item's mesh, taking matrices and tints from the streamed instances
    // starting at firstInstance, not from the item. The attributes are pointed there by byte
    // offset: firstInstance 10 puts the matrix columns at 800, 816, 832 and 848 and the tint at
    // 864.
    void DrawMeshRun(const MeshItem& item, std::size_t firstInstance, GLsizei count) {
        GpuMesh& gpu = Upload(*item.mesh);
        glBindVertexArray(gpu.vao);
        // Bound after Upload(), which may have bound the mesh's own vertex buffer to the same
        // target.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const std::size_t base = firstInstance * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + column * 16));
        }
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + 64));
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        stats.instances += count;
        // A mesh of 36 indices drawn 5 times counts as 60 triangles.
        stats.triangles += gpu.indexCount / 3 * count;
    }

    // Expects meshProgram to be current. Besides uniforms it sets culling, the blend function and
    // the texture, and these stay until something else changes them, so callers may skip the call
    // while the material stays the same. Blending itself is switched on or off by the pass.
    void UseMaterial(const Material& m) {
        const GLuint p = meshProgram;
        glUniform4f(U(p, "uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(U(p, "uLit"), m.lit ? 1 : 0);
        glUniform1i(U(p, "uBlend"), static_cast<int>(m.blend));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(m.image.get()));
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        if (m.blend == BlendMode::Additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    // Fills the camera's viewport behind everything else. Depth testing and depth writes are left
    // off on return; DrawCamera() turns both back on before the opaque pass.
    void DrawSky(const Camera& camera, const Environment& env) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glUseProgram(skyProgram);
        // Half the height of the view one unit ahead: 90 degrees gives 1, and with an aspect of 2
        // the half extent is (2, 1).
        const float halfHeight = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
        SetVec3(skyProgram, "uRight", camera.transform().right());
        SetVec3(skyProgram, "uUp", camera.transform().up());
        SetVec3(skyProgram, "uForward", camera.transform().forward());
        glUniform2f(U(skyProgram, "uHalfExtent"), halfHeight * camera.aspect(), halfHeight);
        SetColor3(skyProgram, "uTop", env.skyTop);
        SetColor3(skyProgram, "uHorizon", env.skyHorizon);
        SetColor3(skyProgram, "uBottom", env.skyBottom);
        SetVec3(skyProgram, "uSunDirection", sunDirection);
        SetColor3(skyProgram, "uSunColor", sunColor);
        glBindVertexArray(emptyVao);
        // No buffer feeds these three vertices, so the vertex shader has to derive them from the
        // vertex number.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    // Draws one camera into its part of the frame: clear, sky, collect, sort, upload, then the
    // opaque, blended and mask passes. Sorting has to come before the uploads, because the draws
    // walk the instance and triangle buffers in sorted order. Both buffers are filled once for the
    // camera and not touched between its draws.
    void DrawCamera(RenderScene& scene, const UiFrame* ui, const Camera& camera, const Environment& env) {
        const Vec4 r = camera.pixelRect();
        const GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
        const GLsizei w = static_cast<GLsizei>(r.z), h = static_cast<GLsizei>(r.w);
        // A rectangle less than a pixel wide or high is skipped.
        if (w <= 0 || h <= 0) return;
        const Mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
        const Vec3 eye = camera.transform().position();
        const Frustum frustum(viewProjection);

        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
        glViewport(x, y, w, h);
        // glClear ignores the viewport but obeys the scissor; without it, this camera would wipe
        // what earlier ones drew outside its rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        const Color bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        // A depth clear has no effect while depth writes are off.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, env);

        Collect(scene, camera, frustum, viewProjection, r);
        CollectWorldUi(ui, camera);
        // Puts equal materials side by side, and equal meshes within them, so that the loop below
        // finds the longest runs and changes state least.
        std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
            if (a.materialOrder != b.materialOrder) return a.materialOrder < b.materialOrder;
            if (a.meshOrder != b.meshOrder) return a.meshOrder < b.meshOrder;
            if (a.depth != b.depth) return a.depth < b.depth;  // near first within a batch: fewer hidden pixels shaded
            return a.order < b.order;
        });
        // Far first. At equal depth meshes go before loose triangles, and within a kind the order
        // of collection decides.
        std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.isMesh != b.isMesh ? a.isMesh : a.index < b.index;
        });

        instances.clear();
        for (const MeshItem& item : opaque) AddInstance(instances, item);
        // One buffer holds three sections in a row. With 10 opaque items, 4 blended meshes and 2
        // masks, the blended ones start at 10 and the masks at 14.
        const std::size_t blendedBase = instances.size();
        for (const Blended& b : blended) {
            // Added in the order of blended, not of blendedMeshes, so that the blended pass can
            // step through them by counting.
            if (b.isMesh) AddInstance(instances, blendedMeshes[b.index]);
        }
        const std::size_t maskBase = instances.size();
        for (const MeshItem& item : masks) AddInstance(instances, item);
        Stream(GL_ARRAY_BUFFER, instanceVbo, instances.data(), instances.size(), instanceCapacity);
        simple.clear();
        for (const Blended& b : blended) {
            if (!b.isMesh) Build(batches[b.index], camera);
        }
        Stream(GL_ARRAY_BUFFER, simpleVbo, simple.data(), simple.size(), simpleCapacity);

        // Opaque: batched by material and mesh.
        glEnable(GL_DEPTH_TEST);
        // At equal depth the later draw wins, which is why the sort order has to repeat from frame
        // to frame.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Faces wound clockwise on screen are the front, the reverse of OpenGL's default. Culling
        // removes the others for materials that are not double sided.
        glFrontFace(GL_CW);
        SetFrameUniforms(meshProgram, viewProjection, eye, env);
        SetLightUniforms(env);
        // Each turn draws one run. Items (A, m), (A, m), (A, n), (B, n), as material and mesh,
        // give three draws of 2, 1 and 1 instances and two material changes.
        for (std::size_t i = 0; i < opaque.size();) {
            std::size_t end = i + 1;
            while (end < opaque.size() && opaque[end].material == opaque[i].material && opaque[end].mesh == opaque[i].mesh) ++end;
            if (i == 0 || opaque[i].material != opaque[i - 1].material) UseMaterial(*opaque[i].material);
            DrawMeshRun(opaque[i], i, static_cast<GLsizei>(end - i));
            i = end;
        }

        // Blended: back to front, neighbours that share everything drawn together.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Position in the blended section of the instance buffer. It moves on for meshes only,
        // since loose batches have no instances, so it cannot be worked out from i.
        std::size_t meshInstance = blendedBase;
        // Null forces the first blended mesh to set its material, whatever the opaque pass left
        // behind.
        const Material* lastMaterial = nullptr;
        for (std::size_t i = 0; i < blended.size();) {
            std::size_t end = i + 1;
            if (blended[i].isMesh) {
                const MeshItem& first = blendedMeshes[blended[i].index];
                while (end < blended.size() && blended[end].isMesh && blendedMeshes[blended[end].index].mesh == first.mesh &&
                       blendedMeshes[blended[end].index].material == first.material) {
                    ++end;
                }
                // Loose triangles in between switch programs. The frame and light uniforms set
                // before the opaque pass are kept by the program, so selecting it again is enough.
                glUseProgram(meshProgram);
                if (first.material != lastMaterial) UseMaterial(*first.material);
                lastMaterial = first.material;
                DrawMeshRun(first, meshInstance, static_cast<GLsizei>(end - i));
                meshInstance += end - i;
            } else {
                // Only direct neighbours in the sorted order are merged; reaching past a different
                // entry would break the back-to-front order. The summed count is one unbroken
                // range that starts at first.first.
                const Batch& first = batches[blended[i].index];
                GLsizei count = first.count;
                while (end < blended.size() && !blended[end].isMesh && batches[blended[end].index].texture == first.texture &&
                       batches[blended[end].index].additive == first.additive) {
                    count += batches[blended[end].index].count;
                    ++end;
                }
                // DrawSimple() changes culling, the blend function and the texture, so the next
                // mesh has to set its material again even if it is the same one.
                lastMaterial = nullptr;
                if (count > 0) DrawSimple(first, count, viewProjection, eye, env);
            }
            i = end;
        }
        // Puts back the state that the next camera starts from.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);

        // Draws each outlined mesh flat into the mask, which has no depth buffer, so a mesh hidden
        // behind another still leaves its whole silhouette. Blending is off, so the width in the
        // alpha is stored unchanged, and where masks overlap the later one stays. Render() clears
        // the mask once for the frame, which lets cameras add to it in turn.
        if (!masks.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, maskFbo);
            glViewport(x, y, w, h);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glUseProgram(maskProgram);
            glUniformMatrix4fv(U(maskProgram, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
            for (std::size_t i = 0; i < masks.size(); ++i) {
                const Color c = masks[i].tint;
                glUniform4f(U(maskProgram, "uMask"), c.r, c.g, c.b, c.a);
                // One draw per mask, because the colour travels in a uniform and not through the
                // instance's tint.
                DrawMeshRun(masks[i], maskBase + i, 1);
            }
            glEnable(GL_DEPTH_TEST);
        }
    }

    // Draws count vertices starting at first's range, which may cover merged neighbours with the
    // same texture and blending. The vertices are in world space already, hence the identity model
    // matrix. Culling is off, so quads and bands show from both sides.
    void DrawSimple(const Batch& first, GLsizei count, const Mat4& viewProjection, Vec3 eye, const Environment& env) {
        SetFrameUniforms(simpleProgram, viewProjection, eye, env);
        const Mat4 identity(1.0f);
        glUniformMatrix4fv(U(simpleProgram, "uModel"), 1, GL_FALSE, &identity[0][0]);
        glUniform1i(U(simpleProgram, "uAdditive"), first.additive ? 1 : 0);
        glBlendFunc(GL_SRC_ALPHA, first.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(first.texture));
        glBindVertexArray(simpleVao);
        glDrawArrays(GL_TRIANGLES, first.first, count);
        ++stats.drawCalls;
    }

    // Sets the lights on meshProgram, which SetFrameUniforms() must have made current just before.
    void SetLightUniforms(const Environment& env) {
        const GLuint p = meshProgram;
        SetVec3(p, "uSunDirection", sunDirection);
        SetColor3(p, "uSunColor", sunColor);
        SetColor3(p, "uAmbientSky", env.ambientSky);
        SetColor3(p, "uAmbientGround", env.ambientGround);
        glUniform1i(U(p, "uPointCount"), pointCount);
        // The arrays are sent only when there is something in them; with a count of 0 the old
        // values stay in the program.
        if (pointCount > 0) {
            glUniform4fv(U(p, "uPointPositionRange"), pointCount, pointPositionRange);
            glUniform3fv(U(p, "uPointColor"), pointCount, pointColor);
        }
    }

    // Draws one triangle over the whole of finalFbo, reading the scene and the outline mask.
    // sceneColor must be complete by now, so with multisampling the resolve has to come first.
    // Blending is off: the pass replaces what finalColor held from the last frame.
    void PostProcess(World& world) {
        glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        const ColorGrade grade = PostProcessVolume::Combined(world);
        const GLuint p = postProgram;
        glUseProgram(p);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, maskColor);
        // Back to unit 0, the unit that later texture binds and uploads expect.
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(U(p, "uScene"), 0);
        glUniform1i(U(p, "uMask"), 1);
        glUniform1i(U(p, "uOutline"), anyOutline ? 1 : 0);
        glUniform1f(U(p, "uMaxWidth"), Outline::kMaxWidth);
        glUniform1f(U(p, "uReach"), std::ceil(reach));
        // The area covers the meshes only, while the outline lies around them, so it is widened by
        // the reach and one more pixel: a reach of 4 in a frame 1000 wide adds 0.005 on each side.
        const Vec2 pad{(reach + 1) / static_cast<float>(width), (reach + 1) / static_cast<float>(height)};
        glUniform4f(U(p, "uOutlineArea"), outlineArea.x - pad.x, outlineArea.y - pad.y, outlineArea.z + pad.x, outlineArea.w + pad.y);
        glUniform2f(U(p, "uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
        SetColor3(p, "uFilter", grade.filter);
        glUniform1f(U(p, "uSaturation"), grade.saturation);
        glUniform1f(U(p, "uContrast"), grade.contrast);
        glUniform1f(U(p, "uVignette"), grade.vignette);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    // Lays the screen UI over the graded image, so the grade does not touch it. Commands are drawn
    // in list order without a depth test, so later ones cover earlier ones.
    void DrawScreenUi(const UiFrame& ui) {
        const UiDrawList& list = ui.screen();
        if (list.commands.empty() || list.indices.empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque image stays opaque: source alpha 0.5 over 1
        // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(uiProgram);
        glUniform2f(U(uiProgram, "uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(U(uiProgram, "uTexture"), 0);
        // Bound before the uploads, because the index buffer attaches to the current vertex array.
        glBindVertexArray(uiVao);
        Stream(GL_ARRAY_BUFFER, uiVbo, list.vertices.data(), list.vertices.size(), uiVertexCapacity);
        Stream(GL_ELEMENT_ARRAY_BUFFER, uiIbo, list.indices.data(), list.indices.size(), uiIndexCapacity);
        glActiveTexture(GL_TEXTURE0);
        for (const UiDrawCommand& command : list.commands) {
            if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size()) continue;
            // A clip width of 0 or less means the command is not clipped.
            if (command.clip.z > 0) {
                glEnable(GL_SCISSOR_TEST);
                // Clips are measured from the top, glScissor from the bottom: a clip at y 100 and
                // 50 high in a frame 1080 high starts at 1080 - 100 - 50 = 930.
                glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(static_cast<float>(height) - command.clip.y - command.clip.w),
                          static_cast<GLsizei>(command.clip.z), static_cast<GLsizei>(command.clip.w));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, TextureOf(command.texture));
            // With an index buffer bound, the last argument is a byte offset: firstIndex 6 is byte
            // 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(std::uint32_t)));
            ++stats.drawCalls;
        }
        // A scissor left on would also cut the clears and copies that follow.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }

    // Draws one frame into finalFbo; putting it on the window is left to Present(). The size is
    // set first because cameras and UI work out their pixels from it. The counters start again
    // from zero here.
    void Render(World& world, int w, int h) {
        stats = {};
        // Counted before anything is drawn, since uploads stamp their entries with it.
        ++frame;
        Screen::Size(w, h);
        // The size is read back from Screen instead of using w and h, so the targets agree with
        // what Camera::pixelRect() works from.
        EnsureTargets(Screen::width(), Screen::height());
        RenderScene& scene = world.Service<RenderScene>();
        const Environment& env = RenderSettings::Of(world);
        GatherLights(scene);
        UiOverlay* overlay = world.FindService<UiOverlay>();
        // Built once, before the cameras; they and the screen pass share this one result.
        const UiFrame* ui = overlay ? &overlay->Build(Screen::size()) : nullptr;

        glBindFramebuffer(GL_FRAMEBUFFER, maskFbo);
        // These clears cover the whole frame, so parts that no camera draws come out black and
        // without outlines.
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        reach = 0;
        // An inside-out area, the empty start for Grow(): a first corner at (0.3, 0.4) becomes
        // both the minimum and the maximum.
        outlineArea = {1, 1, 0, 0};
        // Sorted as a copy, which leaves the scene's own list in its order.
        cameras.assign(scene.cameras.begin(), scene.cameras.end());
        // Insertion sort: stable, and no buffer to allocate.
        for (std::size_t i = 1; i < cameras.size(); ++i) {
            // Strictly less keeps equal depths in list order: 2, 0, 2, 1 becomes 0, 1, 2, 2 with
            // the two 2s as they were.
            for (std::size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
        }
        bool outlines = false;
        for (const Camera* camera : cameras) {
            DrawCamera(scene, ui, *camera, env);
            // masks holds the outlines of one camera at a time, so whether there were any is noted
            // after each.
            outlines = outlines || !masks.empty();
        }
        anyOutline = outlines;
        if (drawFbo != sceneFbo) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
            // Averages the samples into sceneColor. Both rectangles must have the same size when
            // the source is multisampled. Depth is not copied, as the post pass reads only colour.
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        PostProcess(world);
        if (ui) DrawScreenUi(*ui);
        glBindVertexArray(0);
        // Comes last, when whatever this frame drew carries its number and cannot be taken for
        // idle.
        Sweep();
    }
};

// Needs a current context, as Impl compiles shaders and makes buffers straight away. The guard has
// a name so that it lives to the end of the body; an unnamed one would be gone before the next
// statement.
Graphics::Graphics(int samples) {
    const DriverAllocations lookAway;
    impl_ = std::make_unique<Impl>(samples);
}
// Defined here, where Impl is complete, because the owning pointer has to be able to delete it.
Graphics::~Graphics() = default;

void Graphics::Render(World& world, int width, int height) {
    const DriverAllocations lookAway;
    impl_->Render(world, width, height);
}

// Copies the finished image pixel for pixel to the window's back buffer, framebuffer 0. It neither
// redraws nor swaps the window's buffers.
void Graphics::Present() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->finalFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, impl_->width, impl_->height, 0, 0, impl_->width, impl_->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// One whole frame at the size Screen already has.
void Graphics::Run(World& world, float) {
    Render(world, Screen::width(), Screen::height());
    Present();
}

// Copies the last rendered frame into the image, resizing it to fit. It reads finalFbo and not the
// window, so it works without Present(). Before the first Render() the size is 0 and the image
// comes back empty.
void Graphics::ReadPixels(Image& into) const {
    into.Resize(impl_->width, impl_->height);
    if (impl_->width <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->finalFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, impl_->width, impl_->height, GL_RGBA, GL_UNSIGNED_BYTE, into.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // OpenGL's rows run bottom to top; images run top to bottom.
    const std::size_t row = static_cast<std::size_t>(impl_->width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // one stays where it is.
    for (int y = 0; y < impl_->height / 2; ++y) {
        std::uint8_t* a = into.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = into.rgba.data() + static_cast<std::size_t>(impl_->height - 1 - y) * row;
        std::copy(a, a + row, swap.begin());
        std::copy(b, b + row, a);
        std::copy(swap.begin(), swap.end(), b);
    }
}

// Blocks until the GPU has carried out the commands given so far.
void Graphics::Finish() { glFinish(); }

// Refers to the live counters, which the next Render() resets; copy them to keep a frame's
// numbers.
const RenderStats& Graphics::stats() const { return impl_->stats; }

}  // namespace platform
