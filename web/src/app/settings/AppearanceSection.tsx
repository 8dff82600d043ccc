// Appearance: the five theme cards and the density choice.
import { Check } from "lucide-react";
import { useState } from "react";
import { toast } from "sonner";
import { useTheme } from "@/components/ThemeProvider";
import { cn } from "@/lib/cn";
import { applyDensity } from "@/lib/density";
import { failureText } from "@/lib/errors";
import { announceSaved } from "@/lib/events";
import { setSetting, type Density } from "@/lib/settings";
import type { SectionProps } from "./load";
import { THEME_CARDS } from "./logic";
import { Panel } from "./Section";

const DENSITY_CHOICES: { id: Density; label: string; hint: string }[] = [
  { id: "comfortable", label: "Comfortable", hint: "Default. Roomy, relaxed rows." },
  { id: "compact", label: "Compact", hint: "Tighter. More rows per screen." },
];

const choiceClass = (active: boolean) =>
  cn(
    "rounded-xl border bg-surface-2 text-left transition-colors outline-none focus-visible:ring-2 focus-visible:ring-accent",
    active ? "border-accent ring-1 ring-accent" : "border-border hover:border-border-strong",
  );

export function AppearanceSection({ data, reload }: SectionProps) {
  const { theme, setTheme } = useTheme();
  const [density, setDensity] = useState<Density>(data.density);

  const chooseDensity = async (next: Density) => {
    if (next === density) return;
    const before = density;
    setDensity(next);
    applyDensity(next);
    try {
      await setSetting("ui_density", next);
      announceSaved("density");
    } catch (e) {
      // Not stored: go back to what the next start would show.
      setDensity(before);
      applyDensity(before);
      toast.error(failureText(e));
    }
    await reload();
  };

  return (
    <>
      <Panel title="Theme" description="Pick the visual language. Applies instantly.">
        <div className="grid grid-cols-[repeat(auto-fill,minmax(148px,1fr))] gap-3">
          {THEME_CARDS.map((card) => {
            const active = theme === card.id;
            return (
              <button
                key={card.id}
                type="button"
                aria-pressed={active}
                aria-label={`${card.label} theme`}
                onClick={() => setTheme(card.id)}
                className={cn(choiceClass(active), "overflow-hidden")}
              >
                {/* A miniature of the theme in its own colours. */}
                <div className="flex h-16 items-end gap-1.5 p-2.5" style={{ background: card.swatch[0] }}>
                  <div className="h-full flex-1 rounded-md" style={{ background: card.swatch[1] }} />
                  <div className="h-3 w-8 rounded-full" style={{ background: card.swatch[2] }} />
                </div>
                <div className="flex h-9 items-center justify-between px-3">
                  <span className="text-sm font-medium text-foreground">{card.label}</span>
                  {active && (
                    <span className="inline-flex items-center gap-1 text-xs font-medium text-accent">
                      <Check className="size-3.5" /> Active
                    </span>
                  )}
                </div>
              </button>
            );
          })}
        </div>
      </Panel>
      <Panel title="Density" description="Tighten padding and row heights for information-dense screens.">
        <div role="radiogroup" aria-label="Density" className="grid grid-cols-2 gap-3">
          {DENSITY_CHOICES.map((c) => (
            <button
              key={c.id}
              type="button"
              role="radio"
              aria-checked={density === c.id}
              onClick={() => void chooseDensity(c.id)}
              className={cn(choiceClass(density === c.id), "px-4 py-3")}
            >
              <span className="block text-sm font-medium text-foreground">{c.label}</span>
              <span className="mt-0.5 block text-xs text-muted">{c.hint}</span>
            </button>
          ))}
        </div>
      </Panel>
    </>
  );
}
