/*
 * Encodes pictures and sound samples and interleaves them into one MP4 file. Open sets up the
 * muxer and encoders before it creates the file; WriteVideo and WriteAudio then convert their
 * input, send it to an encoder and let Drain move the finished packets into the file. Finish
 * flushes both encoders, writes the trailer and closes the file, in that order. All steps share
 * the FFmpeg objects in ff_ and report through Fail, and an opened file that cannot be completed
 * goes through Abandon.
 */
#include "platform/video/mp4_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kelpa {

// Owns every FFmpeg object of one file, so dropping ff_ releases them all, however far Open got.
// The two streams are not freed here because they belong to the format context.
struct Mp4Writer::Ffmpeg {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* sound = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  SwrContext* resampler = nullptr;
  std::vector<int16_t> pending;  // interleaved samples not yet a whole encoder frame
  int64_t audioPts = 0;          // in samples

  ~Ffmpeg() {
    sws_freeContext(scaler);
    swr_free(&resampler);
    av_frame_free(&picture);
    av_frame_free(&sound);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) {
      // Freeing the format context does not close its file, so that comes first. Finish has
      // already cleared pb when it closed the file itself.
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }
};

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// libx264 first (the best quality per bit); else whatever H.264 encoder this FFmpeg was built with.
const AVCodec* FindH264Encoder() {
  if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264")) return x264;
  return avcodec_find_encoder(AV_CODEC_ID_H264);
}

}  // namespace

Mp4Writer::Mp4Writer() = default;

Mp4Writer::~Mp4Writer() {
  if (open_) Abandon();
}

// Keeps the first reason, since later errors are usually consequences of it. It always returns
// false, so callers can return its result directly; code 0 means there is no FFmpeg text to add.
bool Mp4Writer::Fail(const std::string& what, int code) {
  if (!failed_) error_ = code ? what + ": " + AvError(code) : what;
  failed_ = true;
  return false;
}

// Empty before Open and again once the FFmpeg objects are released, so the name must be read while
// the file is open.
const char* Mp4Writer::VideoEncoderName() const {
  return ff_ && ff_->video ? ff_->video->codec->name : "";
}

bool Mp4Writer::Open(const std::string& path, const VideoFormat& format, bool audio) {
  // Our own log line carries a failure's reason; FFmpeg's per-file statistics would only be noise.
  av_log_set_level(AV_LOG_ERROR);
  ff_ = std::make_unique<Ffmpeg>();
  format_ = format;
  path_ = path;
  failed_ = false;
  error_.clear();
  videoFrames_ = audioSamples_ = nextVideoPts_ = 0;
  int code = avformat_alloc_output_context2(&ff_->format, nullptr, "mp4", path.c_str());
  if (code < 0 || !ff_->format) return Fail("no MP4 muxer in this FFmpeg", code);
  ff_->packet = av_packet_alloc();
  // The encoders are opened before the file is created, so a missing encoder leaves nothing on
  // disk and does not truncate an existing file.
  if (!OpenVideo() || (audio && !OpenAudio())) {
    ff_.reset();
    return false;
  }
  code = avio_open(&ff_->format->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (code < 0) {
    ff_.reset();
    return Fail("cannot create " + path, code);
  }
  code = avformat_write_header(ff_->format, nullptr);
  // Set before the header's result is checked, because the file now exists and has to be removed
  // on failure.
  open_ = true;
  if (code < 0) {
    Abandon();
    return Fail("cannot write the header of " + path, code);
  }
  return true;
}

bool Mp4Writer::OpenVideo() {
  const AVCodec* codec = FindH264Encoder();
  if (!codec) return Fail("no H.264 encoder in this FFmpeg (install libavcodec with libx264)");
  AVCodecContext* c = ff_->video = avcodec_alloc_context3(codec);
  c->width = format_.width;
  c->height = format_.height;
  // One tick is one video frame, so the pts passed to WriteVideo is a plain frame number.
  c->time_base = AVRational{1, format_.frameRate};
  c->framerate = AVRational{format_.frameRate, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->bit_rate = format_.bitRate;
  // At 30 frames a second and 3 seconds this is a key frame every 90 frames.
  c->gop_size = format_.frameRate * format_.keyFrameSeconds;
  c->keyint_min = c->gop_size;
  c->max_b_frames = 0;  // frames leave the encoder in order, a frame behind at most
  c->thread_count = format_.encoderThreads;
  // MP4 stores the codec's parameters once in its header instead of in the stream. The flag has to
  // be set before avcodec_open2, which then fills the extradata.
  if (ff_->format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (std::string(codec->name) == "libx264") {
    // Real time beside the game on one core; no scene-cut key frames, so they come every gop_size.
    av_opt_set(c->priv_data, "preset", "veryfast", 0);
    av_opt_set(c->priv_data, "tune", "zerolatency", 0);
    av_opt_set(c->priv_data, "x264-params", "scenecut=0", 0);
  }
  int code = avcodec_open2(c, codec, nullptr);
  if (code < 0) return Fail(std::string("cannot open the H.264 encoder ") + codec->name, code);
  ff_->videoStream = avformat_new_stream(ff_->format, nullptr);
  // Only a hint: avformat_write_header may choose another time base, which is why Drain rescales
  // every packet.
  ff_->videoStream->time_base = c->time_base;
  ff_->videoStream->avg_frame_rate = c->framerate;
  // Copied after the encoder is open, when its extradata exists.
  avcodec_parameters_from_context(ff_->videoStream->codecpar, c);

  ff_->picture = av_frame_alloc();
  ff_->picture->format = c->pix_fmt;
  ff_->picture->width = c->width;
  ff_->picture->height = c->height;
  code = av_frame_get_buffer(ff_->picture, 0);
  if (code < 0) return Fail("no memory for a video frame", code);
  // The size is the same on both sides; only the pixel format changes.
  ff_->scaler = sws_getContext(c->width, c->height, AV_PIX_FMT_RGBA, c->width, c->height, c->pix_fmt,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!ff_->scaler) return Fail("no RGBA to YUV converter in this FFmpeg");
  return true;
}

bool Mp4Writer::OpenAudio() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!codec) return Fail("no AAC encoder in this FFmpeg");
  AVCodecContext* c = ff_->audio = avcodec_alloc_context3(codec);
  c->sample_rate = format_.sampleRate;
  av_channel_layout_default(&c->ch_layout, format_.channels);
  c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
  c->bit_rate = VideoFormat::kAudioBitRate;
  c->time_base = AVRational{1, format_.sampleRate};
  if (ff_->format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int code = avcodec_open2(c, codec, nullptr);
  if (code < 0) return Fail("cannot open the AAC encoder", code);
  ff_->audioStream = avformat_new_stream(ff_->format, nullptr);
  ff_->audioStream->time_base = c->time_base;
  avcodec_parameters_from_context(ff_->audioStream->codecpar, c);

  ff_->sound = av_frame_alloc();
  ff_->sound->format = c->sample_fmt;
  ff_->sound->sample_rate = c->sample_rate;
  // An encoder that accepts frames of any length reports 0; blocks of 1024 samples are used then.
  ff_->sound->nb_samples = c->frame_size > 0 ? c->frame_size : 1024;
  av_channel_layout_copy(&ff_->sound->ch_layout, &c->ch_layout);
  code = av_frame_get_buffer(ff_->sound, 0);
  if (code < 0) return Fail("no memory for an audio frame", code);
  // Rate and channel layout are equal on both sides, so only the sample format is converted and
  // the sample count stays the same.
  code = swr_alloc_set_opts2(&ff_->resampler, &c->ch_layout, c->sample_fmt, c->sample_rate, &c->ch_layout,
                             AV_SAMPLE_FMT_S16, c->sample_rate, 0, nullptr);
  if (code < 0 || swr_init(ff_->resampler) < 0) return Fail("no audio sample converter in this FFmpeg", code);
  return true;
}

// Moves every packet the encoder has ready into the file. One frame sent may yield none or
// several, so it loops until the encoder wants more input or, after a flush, reports its end. The
// pointers are untyped so that the header needs no FFmpeg types.
bool Mp4Writer::Drain(void* codec, void* stream) {
  auto* c = static_cast<AVCodecContext*>(codec);
  auto* s = static_cast<AVStream*>(stream);
  while (true) {
    const int code = avcodec_receive_packet(c, ff_->packet);
    if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
    if (code < 0) return Fail("the encoder failed", code);
    // Frame 3 in units of 1/30 s becomes 1536 if the stream counts in 1/15360 s.
    av_packet_rescale_ts(ff_->packet, c->time_base, s->time_base);
    ff_->packet->stream_index = s->index;
    // This call takes over the packet's data and leaves the packet blank, ready for the next
    // round.
    const int written = av_interleaved_write_frame(ff_->format, ff_->packet);
    if (written < 0) return Fail("cannot write to " + path_, written);
  }
}

bool Mp4Writer::WriteVideo(const uint8_t* rgba, bool bottomUp, int64_t pts, int repeat) {
  if (!open_ || failed_) return false;
  if (pts < nextVideoPts_) pts = nextVideoPts_;  // never backwards: the muxer refuses that
  // The encoder may still hold a reference to the buffer of the last frame; this gives the picture
  // a buffer of its own before it is overwritten.
  int code = av_frame_make_writable(ff_->picture);
  if (code < 0) return Fail("no memory for a video frame", code);
  const int stride = format_.width * 4;
  // A bottom-up picture is read from its last row with a negative stride, which flips it without a
  // copy. At 640 x 360 the stride is 2560 and reading starts at byte 2560 * 359 = 919040.
  const uint8_t* rows[1] = {bottomUp ? rgba + static_cast<size_t>(stride) * (format_.height - 1) : rgba};
  const int strides[1] = {bottomUp ? -stride : stride};
  sws_scale(ff_->scaler, rows, strides, 0, format_.height, ff_->picture->data, ff_->picture->linesize);
  // The picture is converted once and sent again for each repeat with the next pts. A repeat below
  // 1 counts as 1.
  for (int i = 0; i < std::max(repeat, 1); ++i) {
    ff_->picture->pts = pts + i;
    code = avcodec_send_frame(ff_->video, ff_->picture);
    if (code < 0) return Fail("the video encoder refused a frame", code);
    if (!Drain(ff_->video, ff_->videoStream)) return false;
    ++videoFrames_;
  }
  nextVideoPts_ = pts + std::max(repeat, 1);
  return true;
}

// Sends whole encoder frames and keeps the rest for the next call. With 1024 samples a frame in
// stereo, 5000 pending values make two frames and leave 904; a flush then takes 452 samples per
// channel and pads 572. The pending count must stay a multiple of the channel count, or the flush
// would never empty it.
bool Mp4Writer::EncodeAudio(bool flush) {
  const int channels = format_.channels;
  const int frameSize = ff_->sound->nb_samples;
  while (static_cast<int>(ff_->pending.size()) >= frameSize * channels || (flush && !ff_->pending.empty())) {
    const int take = std::min<int>(frameSize, static_cast<int>(ff_->pending.size()) / channels);
    std::vector<int16_t> block(ff_->pending.begin(), ff_->pending.begin() + take * channels);
    block.resize(static_cast<size_t>(frameSize) * channels, 0);  // the last frame padded with silence
    ff_->pending.erase(ff_->pending.begin(), ff_->pending.begin() + take * channels);
    int code = av_frame_make_writable(ff_->sound);
    if (code < 0) return Fail("no memory for an audio frame", code);
    // Interleaved samples form a single plane, hence one input pointer.
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(block.data())};
    code = swr_convert(ff_->resampler, ff_->sound->data, frameSize, in, frameSize);
    if (code < 0) return Fail("cannot convert the audio samples", code);
    // Counted in samples, matching the encoder's time base of one over the sample rate.
    ff_->sound->pts = ff_->audioPts;
    ff_->audioPts += frameSize;
    code = avcodec_send_frame(ff_->audio, ff_->sound);
    if (code < 0) return Fail("the audio encoder refused a frame", code);
    if (!Drain(ff_->audio, ff_->audioStream)) return false;
  }
  return true;
}

bool Mp4Writer::WriteAudio(const int16_t* samples, int frames) {
  if (!open_ || failed_) return false;
  // A file opened without audio accepts sound and ignores it.
  if (!ff_->audio || frames <= 0) return true;
  ff_->pending.insert(ff_->pending.end(), samples, samples + static_cast<size_t>(frames) * format_.channels);
  audioSamples_ += frames;
  return EncodeAudio(false);
}

bool Mp4Writer::EncodeVideo(bool flush) {
  if (flush) {
    // A null frame tells the encoder that no more input follows, so it releases what it holds
    // back. AVERROR_EOF means it was already told.
    const int code = avcodec_send_frame(ff_->video, nullptr);
    if (code < 0 && code != AVERROR_EOF) return Fail("the video encoder failed to finish", code);
  }
  return Drain(ff_->video, ff_->videoStream);
}

bool Mp4Writer::Finish() {
  if (!open_) return Fail("no file is open");
  // After an earlier write failure everything up to Abandon is skipped, and error_ keeps the first
  // reason.
  bool ok = !failed_ && EncodeVideo(true);
  if (ok && ff_->audio) {
    // The padded last block must be sent before the null frame, after which the encoder takes no
    // more samples.
    ok = EncodeAudio(true);
    if (ok) {
      const int code = avcodec_send_frame(ff_->audio, nullptr);
      ok = (code >= 0 || code == AVERROR_EOF) ? Drain(ff_->audio, ff_->audioStream)
                                              : Fail("the audio encoder failed to finish", code);
    }
  }
  if (ok) {
    const int code = av_write_trailer(ff_->format);
    if (code < 0) ok = Fail("cannot write the index of " + path_, code);
  }
  if (ok) {
    // Closed here and not by the destructor, because the last buffered bytes are written now and a
    // full disk may show only at this point.
    const int code = avio_closep(&ff_->format->pb);
    if (code < 0) ok = Fail("cannot close " + path_, code);
  }
  if (!ok) {
    Abandon();
    return false;
  }
  open_ = false;
  ff_.reset();
  return true;
}

void Mp4Writer::Abandon() {
  // Closes the file before removing it, since some platforms refuse to delete an open file.
  ff_.reset();
  open_ = false;
  // Only a file of ours: a path naming a device (/dev/full) is never removed.
  std::error_code ec;
  // The error_code overloads do not throw on a file system error, which matters because the
  // destructor comes through here.
  if (std::filesystem::is_regular_file(path_, ec)) std::filesystem::remove(path_, ec);
}

}  // namespace kelpa
