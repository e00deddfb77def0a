#pragma once
// Writes the synthesised clips as 16-bit PCM WAV files, to listen to and inspect them
// (kelpa --export-audio DIR).

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace kelpa {

// One clip as a RIFF/WAVE file, written aside and renamed into place; false with a reason.
bool WriteWav(const std::string& path, const AudioClip& clip, std::string* error);

// A 16-bit PCM WAV file as an int16 clip named `name`; null with a reason when the file is
// missing, cut short or not 16-bit PCM.
std::shared_ptr<AudioClip> ReadWav(const std::string& path, const std::string& name, std::string* error);

// Every effect and music clip as DIR/<clip name>.wav ("se0_horn_start.wav", "bgm05_menu.wav");
// creates DIR. False with the first failure's reason.
bool ExportAudioClips(const std::string& dir, std::string* error);

}  // namespace kelpa
