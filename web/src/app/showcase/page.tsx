// The showcase screen: the product presented inside the shell, with fixed sample content.
import { ArrowRight, Check, Download, HardDrive, Lock, Sparkles } from "lucide-react";
import { Button } from "@/components/ui/Button";
import { FeatureGrid } from "@/components/ui/FeatureGrid";
import { Glows } from "@/components/ui/Glows";
import { Reveal } from "@/components/ui/Reveal";
import { desktop } from "@/lib/desktop";
import { DOWNLOAD_URL, FEATURES, STEPS } from "./content";
import { ProductMock } from "./ProductMock";

const download = () => void desktop.openUrl(DOWNLOAD_URL).catch(() => window.open(DOWNLOAD_URL, "_blank"));

function Heading({ first, second }: { first: string; second: string }) {
  return (
    <h2 className="text-4xl font-semibold tracking-title text-foreground">
      {first}
      <br />
      <span className="text-muted">{second}</span>
    </h2>
  );
}

export default function ShowcasePage() {
  return (
    <div className="relative isolate min-h-full">
      <Glows />
      <div className="mx-auto w-full max-w-page px-8 pt-16 pb-20">
        <Reveal onScroll={false} className="text-center">
          <span className="inline-flex h-7 items-center gap-1.5 rounded-full border border-border bg-surface/70 px-3 text-xs text-foreground-2">
            <Sparkles className="size-3.5 text-accent" /> Vantoro · The founder's workspace
          </span>
          <h1 className="mt-6 text-5xl font-semibold tracking-title text-foreground">
            Run the whole company
            <br />
            <span className="text-muted">from one screen.</span>
          </h1>
          <p className="mx-auto mt-5 max-w-2xl text-base text-foreground-2">
            Schedule · Customers · Build log · Forum · AI — offline first, end-to-end encrypted, no subscription trap. Built
            for the single founder and the 10-person team.
          </p>
          <div className="mt-8 flex items-center justify-center gap-4">
            <Button variant="accent" size="lg" onClick={download}>
              Download Vantoro <ArrowRight />
            </Button>
            <span className="font-mono text-xs text-muted">v1.0 · Windows · Mac soon</span>
          </div>
        </Reveal>

        <Reveal onScroll={false} delay={0.15} className="mt-14">
          <ProductMock />
        </Reveal>

        <section aria-label="What's inside" className="mt-24">
          <Reveal className="flex items-end justify-between gap-8">
            <div>
              <p className="text-2xs font-semibold tracking-caps text-accent uppercase">What's inside</p>
              <div className="mt-2">
                <Heading first="Every tool a founder" second="actually opens. One app." />
              </div>
            </div>
            <p className="max-w-xs text-sm text-muted">Cut the stack from 9 SaaS tabs to one native app. Your data stays on your machine.</p>
          </Reveal>
          <FeatureGrid items={FEATURES} />
        </section>

        <section aria-label="The flow" className="mt-24">
          <Reveal>
            <p className="text-2xs font-semibold tracking-caps text-accent uppercase">The flow</p>
            <div className="mt-2">
              <Heading first="From zero to" second="shipping, same day." />
            </div>
          </Reveal>
          <ol className="mt-10 grid grid-cols-3 gap-4">
            {STEPS.map((s, i) => (
              <Reveal key={s.n} delay={i * 0.08}>
                <li className="h-full list-none rounded-2xl border border-border bg-surface/80 p-5">
                  <span className="font-mono text-sm text-accent">{s.n}</span>
                  <h3 className="mt-3 text-base font-semibold text-foreground">{s.title}</h3>
                  <p className="mt-1.5 text-sm text-muted">{s.text}</p>
                </li>
              </Reveal>
            ))}
          </ol>
        </section>

        <Reveal className="mt-24">
          <section aria-label="Ship today" className="rounded-3xl border border-border bg-surface px-10 py-14 text-center">
            <p className="text-2xs font-semibold tracking-caps text-accent uppercase">Ship today</p>
            <h2 className="mt-3 text-4xl font-semibold tracking-title text-foreground">Start shipping again.</h2>
            <p className="mt-3 text-base text-muted">Free. Local first. Your data stays yours. Available now for Windows.</p>
            <Button variant="accent" size="lg" className="mt-8" onClick={download}>
              <Download /> Download Vantoro
            </Button>
            <div className="mt-6 flex items-center justify-center gap-6 text-xs text-muted">
              <span className="inline-flex items-center gap-1.5">
                <Lock className="size-3.5" /> Local-first
              </span>
              <span className="inline-flex items-center gap-1.5">
                <HardDrive className="size-3.5" /> 8 MB install
              </span>
              <span className="inline-flex items-center gap-1.5">
                <Check className="size-3.5" /> No subscription
              </span>
            </div>
          </section>
        </Reveal>
      </div>
    </div>
  );
}
