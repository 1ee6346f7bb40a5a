/* The web's sound: the page's Web Audio plays what SDL mixes. A page has no
   thread to feed it, so the node of the page's audio context that asks for
   each buffer calls back into the program for it, and that call does what
   SDL's audio thread does with each buffer (SDL_RunAudio). The page runs it
   only while the program sleeps in SDL_Delay, and nothing it calls sleeps.
   It takes the slot of SDL's PulseAudio driver, which the web never builds:
   the first in SDL's list, so the page's is the driver SDL takes unless
   SDL_AUDIODRIVER names another, and its setting selects nothing else in SDL
   (the BSD, OSS, Sun and AIX slots bring in SDL_audiodev.c's device search,
   DirectSound's changes SDL's Windows video, ESD's changes how SDL picks). */
#include "SDL_config.h"

#include <emscripten.h>

#include "SDL_audio.h"
#include "SDL_audiomem.h"
#include "SDL_audio_c.h"
#include "SDL_sysaudio.h"

/* Frames in each buffer the page asks for: 512 at the game's 24000 Hz are
   21 ms, so a shot is heard soon after it is fired, and the game's passes
   between its sleeps, far shorter, leave the page its turn for each. */
#define PAGE_FRAMES 512

struct SDL_PrivateAudioData {
	Uint8 *mixbuf;
	float *samples;
};

EM_JS(int, page_has_sound, (void), {
	return typeof window != "undefined" && (window.AudioContext || window.webkitAudioContext) != undefined;
});

/* The context is asked for the program's rate, so that nothing is
   resampled; a browser that refuses it, or takes no options, runs at its
   own, and SDL is told that one. SDL 1.2 converts rates only by factors of
   two and leaves any other step undone, so the game's 24000 Hz sounds keep
   their pitch at 48000 Hz but not at 44100 Hz. The node calls for each of
   its buffers and takes the program's samples from its memory as floats, a
   plane per channel; the view is made afresh each time, as the memory may
   have grown and moved since. Browsers start the context suspended until
   the player acts on the page: web/page.js resumes it (Module.pageAudio).
   The rate the page plays at, 0 when it cannot play sound. */
EM_JS(int, page_open_sound, (SDL_AudioDevice *audio, int rate, int frames, int channels, const float *samples), {
	var Context = window.AudioContext || window.webkitAudioContext;
	var context;
	try {
		context = new Context({sampleRate: rate});
	} catch (refused) {
		try {
			context = new Context();
		} catch (none) {
			return 0;
		}
	}
	var node = context.createScriptProcessor(frames, 0, channels);
	node.onaudioprocess = function(event) {
		_page_fill_sound(audio);
		for (var channel = 0; channel < channels; ++channel) {
			var first = (samples >> 2) + channel * frames;
			event.outputBuffer.getChannelData(channel).set(HEAPF32.subarray(first, first + frames));
		}
	};
	node.connect(context.destination);
	Module.pageAudio = context;
	Module.pageAudioNode = node;
	return context.sampleRate;
});

EM_JS(void, page_close_sound, (void), {
	Module.pageAudioNode.onaudioprocess = null;
	Module.pageAudioNode.disconnect();
	Module.pageAudio.close();
	delete Module.pageAudioNode;
	delete Module.pageAudio;
});

static int PAGE_Available(void)
{
	return page_has_sound();
}

static void free_buffers(struct SDL_PrivateAudioData *sound)
{
	SDL_FreeAudioMem(sound->mixbuf);
	SDL_free(sound->samples);
	sound->mixbuf = NULL;
	sound->samples = NULL;
}

static int allocate_buffers(struct SDL_PrivateAudioData *sound, const SDL_AudioSpec *spec)
{
	sound->mixbuf = SDL_AllocAudioMem(spec->size);
	sound->samples = SDL_malloc(PAGE_FRAMES * spec->channels * sizeof *sound->samples);
	if (sound->mixbuf && sound->samples) return 1;
	free_buffers(sound);
	SDL_OutOfMemory();
	return 0;
}

/* The page plays floats, made here from 16-bit samples: any other format, or
   more than two channels, is reported as what the page plays instead, and
   SDL (or SDL_mixer, which asks what was obtained) converts to it. The buffer
   is the page's. 1 on success: SDL starts no audio thread. */
static int PAGE_OpenAudio(SDL_AudioDevice *audio, SDL_AudioSpec *spec)
{
	struct SDL_PrivateAudioData *sound = audio->hidden;
	spec->format = AUDIO_S16SYS;
	spec->channels = SDL_min(spec->channels, 2);
	spec->samples = PAGE_FRAMES;
	SDL_CalculateAudioSpec(spec);
	if (!allocate_buffers(sound, spec)) return -1;
	spec->freq = page_open_sound(audio, spec->freq, PAGE_FRAMES, spec->channels, sound->samples);
	if (spec->freq == 0) {
		free_buffers(sound);
		SDL_SetError("The page cannot play sound");
		return -1;
	}
	return 1;
}

/* Silence, then the program's mixing over it unless SDL's audio is paused. */
static void mix(SDL_AudioDevice *audio, Uint8 *stream, int length, int silence)
{
	SDL_memset(stream, silence, length);
	if (!audio->paused) audio->spec.callback(audio->spec.userdata, stream, length);
}

static void widen_samples(struct SDL_PrivateAudioData *sound, int channels)
{
	const Sint16 *mixed = (const Sint16 *)sound->mixbuf;
	int frame, channel;
	for (frame = 0; frame < PAGE_FRAMES; ++frame)
		for (channel = 0; channel < channels; ++channel)
			sound->samples[channel * PAGE_FRAMES + frame] = mixed[frame * channels + channel] / 32768.0f;
}

/* One buffer for the page, as SDL's audio thread fills one: a program that
   mixes in another format than the page's mixes into SDL's conversion
   buffer, silent as its own format is, and SDL converts that. There is no
   lock to take: the page calls only while the program sleeps, never while
   it holds SDL's lock. */
EMSCRIPTEN_KEEPALIVE void page_fill_sound(SDL_AudioDevice *audio)
{
	struct SDL_PrivateAudioData *sound = audio->hidden;
	if (audio->convert.needed) {
		mix(audio, audio->convert.buf, audio->convert.len, audio->convert.src_format == AUDIO_U8 ? 0x80 : 0);
		SDL_ConvertAudio(&audio->convert);
		SDL_memcpy(sound->mixbuf, audio->convert.buf, audio->convert.len_cvt);
	} else {
		mix(audio, sound->mixbuf, audio->spec.size, audio->spec.silence);
	}
	widen_samples(sound, audio->spec.channels);
}

/* SDL_LockAudio and SDL_UnlockAudio: one thread, nothing to lock. */
static void PAGE_LockAudio(SDL_AudioDevice *audio)
{
	(void)audio;
}

static void PAGE_CloseAudio(SDL_AudioDevice *audio)
{
	page_close_sound();
	free_buffers(audio->hidden);
}

static void PAGE_DeleteDevice(SDL_AudioDevice *device)
{
	SDL_free(device->hidden);
	SDL_free(device);
}

static SDL_AudioDevice *PAGE_CreateDevice(int index)
{
	SDL_AudioDevice *device = SDL_calloc(1, sizeof *device);
	(void)index;
	if (device) device->hidden = SDL_calloc(1, sizeof *device->hidden);
	if (device == NULL || device->hidden == NULL) {
		SDL_OutOfMemory();
		SDL_free(device);
		return NULL;
	}
	device->OpenAudio = PAGE_OpenAudio;
	device->CloseAudio = PAGE_CloseAudio;
	device->LockAudio = PAGE_LockAudio;
	device->UnlockAudio = PAGE_LockAudio;
	device->free = PAGE_DeleteDevice;
	return device;
}

AudioBootStrap PULSE_bootstrap = {"page", "The page's Web Audio", PAGE_Available, PAGE_CreateDevice};
