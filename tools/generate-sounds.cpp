// Synthesises every sound of the game into content/audio/: effects as "<name> <n>.wav"
// (mono, 16-bit) and music loops as "<name>.ogg" (stereo Vorbis). The output is the same on
// every run, so regenerating changes nothing unless a recipe changed.
//
//   generate-sounds [CONTENT_DIR] [--only NAME]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sndfile.h>

#include "tools/sounds/Recipes.h"

namespace {

using gyre::sounds::Buffer;

// Writes interleaved float samples as one file in the given format and tells whether all of them
// arrived. Failures go to stderr and are returned, so the caller can go on with the next sound.
bool Write(const std::filesystem::path& path, const Buffer& samples, int channels, int format) {
    SF_INFO info{};
    info.samplerate = gyre::sounds::kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // No handle exists after a failed open, so the library is asked for its last error with a
        // null one.
        std::fprintf(stderr, "generate-sounds: %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // Applies to the compressed music only, and has to be set before the first samples are
    // written.
    if (format & SF_FORMAT_VORBIS) {
        double quality = 0.5;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    // A frame holds one sample for each channel, so 2000 stereo samples are 1000 frames.
    const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    const bool complete = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    if (!complete) std::fprintf(stderr, "generate-sounds: %s: short write\n", path.c_str());
    return complete;
}

// The largest absolute sample, or 0 for an empty buffer.
float Peak(const Buffer& b) {
    float peak = 0;
    for (float s : b) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content = "content";
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --only with no name after it falls through to the usage message, since it
        // starts with a dash.
        if (arg == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            content = arg;
        } else {
            std::fprintf(stderr, "usage: generate-sounds [CONTENT_DIR] [--only NAME]\n");
            return 2;
        }
    }
    const auto folder = content / "audio";
    std::filesystem::create_directories(folder);

    int written = 0, failed = 0;
    for (const auto& recipe : gyre::sounds::EffectRecipes()) {
        // Compared with the name without its number, so --only writes every variant of the effect.
        if (!only.empty() && recipe.name != only) continue;
        // Variants count from 1, and the same number goes to the recipe and into the file name.
        for (int v = 1; v <= recipe.variants; ++v) {
            const Buffer samples = recipe.make(v);
            const auto path = folder / (recipe.name + " " + std::to_string(v) + ".wav");
            if (Write(path, samples, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16)) {
                ++written;
                std::printf("%-28s %5.2f s  peak %.2f\n", path.filename().c_str(), gyre::sounds::Seconds(samples),
                            Peak(samples));
            } else {
                ++failed;
            }
        }
    }
    for (const auto& piece : gyre::sounds::MusicPieces()) {
        if (!only.empty() && piece.name != only) continue;
        const Buffer samples = piece.make();
        const auto path = folder / (piece.name + ".ogg");
        if (Write(path, samples, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS)) {
            ++written;
            // Seconds counts samples as if they were mono; a stereo buffer holds two for each
            // moment, hence the half.
            std::printf("%-28s %5.2f s  stereo\n", path.filename().c_str(), gyre::sounds::Seconds(samples) / 2);
        } else {
            ++failed;
        }
    }
    std::printf("%d sound files written to %s\n", written, folder.c_str());
    // One failed file does not stop the others, but it makes the exit status 1.
    return failed ? 1 : 0;
}
