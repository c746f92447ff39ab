"""Voice lines spoken by espeak-ng and finished with sox: resampled to the game's rate, trimmed of silence
at both ends and brought to one loudness."""

import os
import shutil
import subprocess
import tempfile

from synth import RATE

# name: (words, espeak-ng voice, words a minute, extra sox effects, what it is for)
VOICES = {
    "voice_welcome": ("Welcome to Stagshift", "en-us+m3", 150, [], "the menu logo's voice-over"),
    "voice_transform": ("Transform!", "en-us+m1", 140, ["pitch", "-300", "chorus", "0.6", "0.9", "50", "0.4",
                                                        "0.25", "2", "-t"],
                        "the robot's call as it changes form"),
    "voice_mission_complete": ("Mission complete", "en-us+m3", 145, [], "spoken when a level is won"),
    "voice_mission_failed": ("Mission failed", "en-us+m3", 145, [], "spoken when a level is lost"),
    "voice_story_1": ("After the invasion of alien robots on animal's park", "en-us+m3", 150, [],
                      "opening story, first caption"),
    "voice_story_2": ("Police found an injured deer that survived the alien attack", "en-us+m3", 150, [],
                      "opening story, second caption"),
    "voice_story_3": ("Police department plans to transform the deer into robot to find traces of alien robots",
                      "en-us+m3", 155, [], "opening story, third caption"),
    "voice_story_4": ("Now deer robot is sent on mission to find and destroy enemy robots", "en-us+m3", 150, [],
                      "opening story, last caption"),
    "voice_civilian_male_1": ("Hey! Watch where you're going!", "en-us+m7", 170, [], "a man's reaction in the city"),
    "voice_civilian_male_2": ("Whoa, a giant robot!", "en-us+m2", 165, [], "a man's reaction in the city"),
    "voice_civilian_female_1": ("Help! Somebody help me!", "en-us+f3", 170, [], "a woman's reaction in the city"),
    "voice_civilian_female_2": ("Oh no, not again!", "en-us+f2", 160, [], "a woman's reaction in the city"),
    "voice_oye": ("Oye!", "en-us+m7", 140, [], "a shout from the crowd"),
}


def tools_missing():
    return [tool for tool in ("espeak-ng", "sox") if shutil.which(tool) is None]


def speak(name, folder):
    words, voice, speed, effects, _ = VOICES[name]
    target = os.path.join(folder, name + ".wav")
    with tempfile.TemporaryDirectory() as scratch:
        raw = os.path.join(scratch, "raw.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-w", raw, words], check=True)
        # -R keeps sox repeatable and -D leaves dither out, so a second run writes the same bytes.
        subprocess.run(["sox", "-R", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer",
                        target] + effects +
                       ["silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse",
                        "pad", "0.02", "0.05", "norm", "-1"],
                       check=True)
    return target
