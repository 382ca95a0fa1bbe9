#include "app/sounds/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace hop {

namespace {

constexpr uint32_t kHeaderBytes = 44;

void PutLittleEndian(std::string& bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

}  // namespace

bool WriteWaveFile(const std::string& path, const std::vector<float>& samples, int sampleRate,
                   std::string& error) {
    auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    auto rate = static_cast<uint32_t>(sampleRate);
    std::string bytes = "RIFF";
    PutLittleEndian(bytes, kHeaderBytes - 8 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);        // the format chunk's size
    PutLittleEndian(bytes, 1, 2);         // PCM
    PutLittleEndian(bytes, 1, 2);         // mono
    PutLittleEndian(bytes, rate, 4);      // samples per second
    PutLittleEndian(bytes, rate * 2, 4);  // bytes per second
    PutLittleEndian(bytes, 2, 2);         // bytes per sample
    PutLittleEndian(bytes, 16, 2);        // bits per sample
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (float sample : samples) {
        auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(bytes, static_cast<uint16_t>(value), 2);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = path + ": cannot write the wave file";
        return false;
    }
    return true;
}

}  // namespace hop
