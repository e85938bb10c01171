/*
 * Gathers what the mixer outputs: the mixed stream as a ring of mono samples, and per-channel peak
 * levels. Every member touching history or levels takes the mutex, because the add calls come from
 * the mixer's audio thread. updateSpectrum copies the ring oldest-first under the lock, then
 * windows it and transforms it outside the lock. spectrum is written only by updateSpectrum.
 * setStreamChannels must match the stream's interleaving before samples arrive.
 */
#include "glframework/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <iterator>

namespace
{
// M_PI is POSIX's, not the C++ library's: Windows' headers lack it.
constexpr float PI = 3.14159265358979f;

// In-place radix-2 FFT; the size must be a power of two.
void fft(std::complex<float>* data, int size)
{
    // Bit-reversal reordering: j holds i with its bits reversed, so for size 8, i=1 gives j=4 and
    // those two entries swap.
    for (int i = 1, j = 0; i < size; ++i)
    {
        int bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i<j exchanges each pair once instead of twice.
        if (i < j)
            std::swap(data[i], data[j]);
    }
    // Butterfly stages of length 2, 4, up to size; within a block, w steps through the powers of
    // exp(-2πi/length).
    for (int length = 2; length <= size; length <<= 1)
    {
        const float angle = -2.0f * PI / length;
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (int start = 0; start < size; start += length)
        {
            std::complex<float> w(1.0f, 0.0f);
            for (int k = 0; k < length / 2; ++k)
            {
                const std::complex<float> even = data[start + k];
                const std::complex<float> odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}
} // namespace

SoundAnalysis::SoundAnalysis() : spectrum(), streamChannels(2), history(), historyEnd(0), channelLevels()
{
}

void SoundAnalysis::setStreamChannels(int count)
{
    std::lock_guard<std::mutex> guard(lock);
    // At least 1, since the frame count below divides by this.
    streamChannels = std::max(1, count);
}

void SoundAnalysis::clear()
{
    std::lock_guard<std::mutex> guard(lock);
    std::fill(std::begin(history), std::end(history), 0.0f);
    historyEnd = 0;
}

void SoundAnalysis::addMixed(const std::int16_t* samples, int sampleCount)
{
    std::lock_guard<std::mutex> guard(lock);
    // sampleCount counts interleaved samples: 1024 stereo samples make 512 frames, and a trailing
    // partial frame is dropped.
    const int frameCount = sampleCount / streamChannels;
    for (int frame = 0; frame < frameCount; ++frame)
    {
        float sum = 0.0f;
        for (int c = 0; c < streamChannels; ++c)
            sum += samples[frame * streamChannels + c];
        // The average of the frame's channels, scaled into [-1, 1): two stereo samples of 16384
        // give 32768 / 65536 = 0.5.
        history[historyEnd] = sum / (32768.0f * streamChannels);
        // Once the ring has filled, historyEnd points at the oldest sample.
        historyEnd = (historyEnd + 1) % HISTORY_SIZE;
    }
}

void SoundAnalysis::addChannelOutput(int channel, const std::int16_t* samples, int sampleCount)
{
    if (channel < 0 || channel >= CHANNELS)
        return;
    std::lock_guard<std::mutex> guard(lock);
    const int frameCount = sampleCount / streamChannels;
    // A mono stream reads sample 0 for both sides.
    const int rightSide = streamChannels > 1 ? 1 : 0;
    int left = 0;
    int right = 0;
    for (int frame = 0; frame < frameCount; ++frame)
    {
        const std::int16_t* sample = samples + frame * streamChannels;
        // The cast to int lets -32768 become 32768; that gives a little over 1, which the min
        // below clamps.
        left = std::max(left, std::abs(static_cast<int>(sample[0])));
        right = std::max(right, std::abs(static_cast<int>(sample[rightSide])));
    }
    // The level is the peak of this block only and replaces the previous level.
    channelLevels[channel].left = std::min(1.0f, left / 32767.0f);
    channelLevels[channel].right = std::min(1.0f, right / 32767.0f);
}

void SoundAnalysis::updateSpectrum()
{
    std::complex<float> data[HISTORY_SIZE];
    {
        std::lock_guard<std::mutex> guard(lock);
        for (int i = 0; i < HISTORY_SIZE; ++i)
            data[i] = history[(historyEnd + i) % HISTORY_SIZE];
    }
    // A Hann window keeps a tone within a band or two; scaled so that a
    // full-scale sine reads 1.
    for (int i = 0; i < HISTORY_SIZE; ++i)
        data[i] *= 0.5f - 0.5f * std::cos(2.0f * PI * i / HISTORY_SIZE);
    fft(data, HISTORY_SIZE);
    for (int i = 0; i < SPECTRUM_SIZE; ++i)
        spectrum[i] = std::min(1.0f, 4.0f * std::abs(data[i]) / HISTORY_SIZE);
}

const float* SoundAnalysis::getSpectrum() const
{
    return spectrum;
}

SoundAnalysis::Levels SoundAnalysis::getLevels(int channel) const
{
    // Out-of-range channels read as silence without taking the lock.
    if (channel < 0 || channel >= CHANNELS)
        return Levels{0.0f, 0.0f};
    std::lock_guard<std::mutex> guard(lock);
    return channelLevels[channel];
}
