// What the window shows while the start-up check runs: a pulsing dot and the booting line.

export function BootScreen() {
  return (
    <div
      role="status"
      aria-label="Vantoro booting"
      // Fades in after a moment, so a quick check goes straight to the next screen without a flash.
      className="flex h-full items-center justify-center gap-2.5 motion-safe:animate-[vantoro-fade_240ms_ease-out_160ms_backwards]"
    >
      <span className="size-2 animate-pulse-dot rounded-full bg-accent shadow-glow-accent" />
      <span className="font-mono text-2xs tracking-caps text-muted uppercase">Vantoro booting</span>
    </div>
  );
}
