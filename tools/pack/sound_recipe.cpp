/*
 * Renders a sound recipe to an Ogg Vorbis file in memory. The recipe is parsed into a score, the
 * score is synthesised into stereo samples, and the encoder passes these through libvorbis as
 * blocks, then packets, then Ogg pages that are appended to one string. An encoder serves for a
 * single sound.
 */
#include "tools/pack/sound_recipe.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "tools/pack/sound_score.h"
#include "tools/pack/sound_synth.h"

namespace quillmere::pack {
namespace {

// On libvorbis's scale of variable bit rate, which ends at 1 for the best quality.
constexpr float kQuality = 0.4f;
constexpr std::size_t kFramesPerWrite = 4096;
// Fixed where Ogg writers often take a random number, because the same recipe must give the same
// bytes.
constexpr int kStreamSerial = 1;

class VorbisEncoder {
public:
    // Each structure is set up from the one before it, so the order matters, and the destructor
    // goes backwards.
    VorbisEncoder() {
        vorbis_info_init(&mInfo);
        if (vorbis_encode_init_vbr(&mInfo, 2, kSampleRate, kQuality) != 0) {
            throw std::runtime_error("the Vorbis encoder does not start");
        }
        vorbis_analysis_init(&mState, &mInfo);
        vorbis_block_init(&mState, &mBlock);
        ogg_stream_init(&mStream, kStreamSerial);
    }
    // The libvorbis structures point to one another. A copy would point into the first object and
    // release its memory again.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    ~VorbisEncoder() {
        ogg_stream_clear(&mStream);
        vorbis_block_clear(&mBlock);
        vorbis_dsp_clear(&mState);
        vorbis_info_clear(&mInfo);
    }

    // Both channels must have the same length, as the first one's is used for both. 10,000 frames
    // go in as 4096, 4096 and 1808. The finished file is moved out at the end.
    std::string Encode(const StereoSamples& samples) {
        WriteHeaders();
        const std::size_t frames = samples[0].size();
        for (std::size_t first = 0; first < frames; first += kFramesPerWrite) {
            const int count = static_cast<int>(std::min(kFramesPerWrite, frames - first));
            float** buffer = vorbis_analysis_buffer(&mState, count);
            std::copy_n(samples[0].data() + first, count, buffer[0]);
            std::copy_n(samples[1].data() + first, count, buffer[1]);
            Submit(count);
        }
        // Without the end mark libvorbis would hold back the last samples, waiting for more.
        Submit(0);
        FlushPages();
        return std::move(mFile);
    }

private:
    void WriteHeaders() {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&mState, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) ogg_stream_packetin(&mStream, &header);
        vorbis_comment_clear(&comment);
        // The audio must begin on a new page after the headers, so the page is closed here even if
        // it is not full.
        FlushPages();
    }

    /// No frames marks the end of the sound.
    void Submit(int frames) {
        vorbis_analysis_wrote(&mState, frames);
        // One write may complete several blocks or none, and a block may release several packets
        // or none, so both are drained in loops.
        while (vorbis_analysis_blockout(&mState, &mBlock) == 1) {
            vorbis_analysis(&mBlock, nullptr);
            vorbis_bitrate_addblock(&mBlock);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&mState, &packet) == 1;) {
                ogg_stream_packetin(&mStream, &packet);
            }
        }
        // Takes pages that are full, while FlushPages also forces out a partial one.
        for (ogg_page page; ogg_stream_pageout(&mStream, &page) != 0;) Append(page);
    }

    void FlushPages() {
        for (ogg_page page; ogg_stream_flush(&mStream, &page) != 0;) Append(page);
    }

    void Append(const ogg_page& page) {
        mFile.append(reinterpret_cast<const char*>(page.header), page.header_len);
        mFile.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info mInfo;
    vorbis_dsp_state mState;
    vorbis_block mBlock;
    ogg_stream_state mStream;
    std::string mFile;
};

}  // namespace

std::string RenderSound(std::string_view recipe) {
    return VorbisEncoder().Encode(Synthesise(ParseScore(recipe)));
}

}  // namespace quillmere::pack
