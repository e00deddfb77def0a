/*
 * Reads a video through libavformat and checks it two ways. One pass takes the times and key flags
 * of video packets without decoding them, while sound is decoded, turned into interleaved floats
 * and summed into loudness windows. The other pass decodes pictures from the first frame on,
 * counts them as they come out and converts the wanted ones to RGB. Both feed packets to a
 * decoder, collect what it gives back, and at the end send a null packet to get the frames it
 * still holds. Small owner structs release the FFmpeg objects on every return path.
 */
#include "video/video_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace kelpa::test {
namespace {

// Closes the file on early returns too; after a failed open the pointer is null, which
// avformat_close_input accepts.
struct Input {
  AVFormatContext* format = nullptr;
  ~Input() { avformat_close_input(&format); }
};

struct Decoder {
  AVCodecContext* codec = nullptr;
  ~Decoder() { avcodec_free_context(&codec); }
  // False when FFmpeg has no decoder for the stream or cannot open it. The stream's parameters
  // must be copied before avcodec_open2, which reads the codec's setup data from the context.
  bool Open(const AVStream* stream) {
    const AVCodec* c = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!c) return false;
    codec = avcodec_alloc_context3(c);
    avcodec_parameters_to_context(codec, stream->codecpar);
    return avcodec_open2(codec, c, nullptr) >= 0;
  }
};

// One packet and one frame, reused for the whole file.
struct Packets {
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  ~Packets() {
    av_packet_free(&packet);
    av_frame_free(&frame);
  }
};

}  // namespace

double VideoProbe::VideoSeconds() const {
  if (frameTimes.empty()) return 0;
  // A time marks when a frame appears, so its own duration is added: 30 frames at 30 per second
  // end at 29/30 + 1/30 = 1 s. An unknown rate counts as 30.
  return *std::max_element(frameTimes.begin(), frameTimes.end()) + 1.0 / (frameRate > 0 ? frameRate : 30);
}

VideoProbe ProbeVideo(const std::string& path) {
  VideoProbe p;
  Input in;
  if (avformat_open_input(&in.format, path.c_str(), nullptr, nullptr) < 0) {
    p.error = "cannot open " + path;
    return p;
  }
  if (avformat_find_stream_info(in.format, nullptr) < 0) {
    p.error = "no stream info in " + path;
    return p;
  }
  // With several streams of a kind, the counts include them all, but the index and properties are
  // those of the last.
  int videoIndex = -1, audioIndex = -1;
  for (unsigned i = 0; i < in.format->nb_streams; ++i) {
    const AVStream* s = in.format->streams[i];
    if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
      ++p.videoStreams;
      videoIndex = static_cast<int>(i);
      p.width = s->codecpar->width;
      p.height = s->codecpar->height;
      p.frameRate = av_q2d(s->avg_frame_rate);
      p.videoCodec = avcodec_get_name(s->codecpar->codec_id);
    } else if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      ++p.audioStreams;
      audioIndex = static_cast<int>(i);
      p.sampleRate = s->codecpar->sample_rate;
      p.channels = s->codecpar->ch_layout.nb_channels;
      p.audioCodec = avcodec_get_name(s->codecpar->codec_id);
    }
  }
  Decoder audio;
  // Without a usable decoder the index goes back to -1, so no packet matches it and the loudness
  // and length stay empty.
  if (audioIndex >= 0 && !audio.Open(in.format->streams[audioIndex])) audioIndex = -1;
  SwrContext* toFloat = nullptr;
  if (audioIndex >= 0) {
    // Layout and rate stay the same and only the sample format changes, so as many samples come
    // out as go in.
    swr_alloc_set_opts2(&toFloat, &audio.codec->ch_layout, AV_SAMPLE_FMT_FLT, audio.codec->sample_rate,
                        &audio.codec->ch_layout, audio.codec->sample_fmt, audio.codec->sample_rate, 0,
                        nullptr);
    swr_init(toFloat);
  }
  // Counts values of all channels together: 44100 Hz stereo gives 4410 * 2 = 8820. The lower bound
  // of 1 keeps it above zero when there is no sound.
  const int window = std::max(p.sampleRate / 10, 1) * std::max(p.channels, 1);
  double sum = 0;
  int64_t inWindow = 0, samples = 0;
  std::vector<float> buffer;
  Packets io;
  // The sum and its count live outside the lambda because a window spans several decoded frames. A
  // last window that is not full adds no loudness entry.
  const auto takeAudio = [&]() {
    while (avcodec_receive_frame(audio.codec, io.frame) >= 0) {
      const int count = io.frame->nb_samples * p.channels;
      buffer.resize(static_cast<size_t>(count));
      uint8_t* out[1] = {reinterpret_cast<uint8_t*>(buffer.data())};
      const int got = swr_convert(toFloat, out, io.frame->nb_samples,
                                  const_cast<const uint8_t**>(io.frame->extended_data), io.frame->nb_samples);
      for (int i = 0; i < got * p.channels; ++i) {
        sum += static_cast<double>(buffer[static_cast<size_t>(i)]) * buffer[static_cast<size_t>(i)];
        if (++inWindow == window) {
          p.loudness.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
          sum = 0;
          inWindow = 0;
        }
      }
      samples += got;
    }
  };
  while (av_read_frame(in.format, io.packet) >= 0) {
    if (io.packet->stream_index == videoIndex) {
      // pts counts in units of the stream's time base: 512 at 1/15360 is 1/30 s.
      const double t =
          static_cast<double>(io.packet->pts) * av_q2d(in.format->streams[videoIndex]->time_base);
      p.frameTimes.push_back(t);
      if (io.packet->flags & AV_PKT_FLAG_KEY) p.keyTimes.push_back(t);
    } else if (io.packet->stream_index == audioIndex && avcodec_send_packet(audio.codec, io.packet) >= 0) {
      takeAudio();
    }
    // Needed for packets of every stream, since av_read_frame hands over a new reference each
    // time.
    av_packet_unref(io.packet);
  }
  if (audioIndex >= 0) {
    avcodec_send_packet(audio.codec, nullptr);
    takeAudio();
    p.audioSeconds = static_cast<double>(samples) / p.sampleRate;
  }
  swr_free(&toFloat);
  // Packets arrive in decoding order, which differs from presentation order when there are
  // B-frames.
  std::sort(p.frameTimes.begin(), p.frameTimes.end());
  return p;
}

std::vector<std::vector<uint8_t>> DecodeFrames(const std::string& path, const std::vector<int>& indices,
                                               int* width, int* height) {
  std::vector<std::vector<uint8_t>> pictures(indices.size());
  Input in;
  if (avformat_open_input(&in.format, path.c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(in.format, nullptr) < 0)
    return pictures;
  const int videoIndex = av_find_best_stream(in.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  Decoder video;
  if (videoIndex < 0 || !video.Open(in.format->streams[videoIndex])) return pictures;
  const int w = video.codec->width, h = video.codec->height;
  if (width) *width = w;
  if (height) *height = h;
  SwsContext* toRgb = nullptr;
  Packets io;
  // The number of the next frame out of the decoder, which returns them in presentation order.
  // Counting needs every frame from the start, so there is no seeking.
  int decoded = 0;
  const auto take = [&]() {
    while (avcodec_receive_frame(video.codec, io.frame) >= 0) {
      // Goes through the whole list, so indices may come in any order and a repeated one fills
      // each of its entries.
      for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] != decoded) continue;
        // The pixel format is known only from a decoded frame; the context is reused while size
        // and format stay the same.
        toRgb = sws_getCachedContext(toRgb, w, h, static_cast<AVPixelFormat>(io.frame->format), w, h,
                                     AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
        pictures[i].assign(static_cast<size_t>(w) * h * 3, 0);
        uint8_t* rows[1] = {pictures[i].data()};
        const int strides[1] = {w * 3};
        sws_scale(toRgb, io.frame->data, io.frame->linesize, 0, h, rows, strides);
      }
      ++decoded;
    }
  };
  while (av_read_frame(in.format, io.packet) >= 0) {
    if (io.packet->stream_index == videoIndex && avcodec_send_packet(video.codec, io.packet) >= 0) take();
    av_packet_unref(io.packet);
  }
  avcodec_send_packet(video.codec, nullptr);
  take();
  sws_freeContext(toRgb);
  return pictures;
}

double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int rows) {
  // The greatest possible difference, so a frame that was not decoded cannot pass for a match.
  if (a.size() != b.size() || a.empty()) return 255;
  // Three bytes a pixel: 108 rows of a 320 x 180 picture are 103680 of its 172800 bytes. Without a
  // width the whole picture is compared.
  const size_t end =
      rows > 0 && width > 0 ? std::min(a.size(), static_cast<size_t>(width) * rows * 3) : a.size();
  double sum = 0;
  for (size_t i = 0; i < end; ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
  return sum / static_cast<double>(end);
}

}  // namespace kelpa::test
