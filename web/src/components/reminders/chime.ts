// A short two-note chime made on the spot (no sound file); the audio context closes again, so an
// idle window keeps nothing running.
export function playChime(): void {
  const Context = window.AudioContext;
  if (!Context) return;
  let ctx: AudioContext;
  try {
    ctx = new Context();
  } catch {
    return;
  }
  void ctx.resume().catch(() => undefined);
  const t0 = ctx.currentTime;
  [880, 1318.5].forEach((freq, i) => {
    const osc = ctx.createOscillator();
    const gain = ctx.createGain();
    osc.type = "sine";
    osc.frequency.value = freq;
    const start = t0 + i * 0.16;
    gain.gain.setValueAtTime(0.0001, start);
    gain.gain.exponentialRampToValueAtTime(0.18, start + 0.02);
    gain.gain.exponentialRampToValueAtTime(0.0001, start + 0.6);
    osc.connect(gain).connect(ctx.destination);
    osc.start(start);
    osc.stop(start + 0.62);
  });
  window.setTimeout(() => void ctx.close().catch(() => undefined), 1_000);
}
