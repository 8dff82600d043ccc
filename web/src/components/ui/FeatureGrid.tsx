// Three columns of feature cards (icon, title, text) that reveal row by row as they scroll in.
import type { LucideIcon } from "lucide-react";
import { Reveal } from "./Reveal";

export interface Feature {
  icon: LucideIcon;
  title: string;
  text: string;
}

export function FeatureGrid({ items }: { items: readonly Feature[] }) {
  return (
    <div className="mt-10 grid grid-cols-3 gap-4">
      {items.map((f, i) => (
        <Reveal key={f.title} delay={(i % 3) * 0.06}>
          <article className="h-full rounded-2xl border border-border bg-surface/80 p-5">
            <div className="grid size-9 place-items-center rounded-lg bg-accent-soft text-accent">
              <f.icon className="size-4" />
            </div>
            <h3 className="mt-4 text-base font-semibold text-foreground">{f.title}</h3>
            <p className="mt-1.5 text-sm text-muted">{f.text}</p>
          </article>
        </Reveal>
      ))}
    </div>
  );
}
