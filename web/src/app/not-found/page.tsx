// The page for any route that is not part of the app: where to go instead.
import { ArrowLeft, House } from "lucide-react";
import { useNavigate } from "react-router-dom";
import { Button } from "@/components/ui/Button";
import { Kbd } from "@/components/ui/Kbd";
import { Page } from "@/components/ui/Page";

export default function NotFoundPage() {
  const navigate = useNavigate();
  return (
    <Page width="narrow" className="grid min-h-full place-items-center">
      <section
        data-testid="not-found"
        className="w-full max-w-card rounded-2xl border border-border bg-surface p-8 shadow-pop"
      >
        <div className="mb-5 inline-grid h-8 place-items-center rounded-lg border border-border-strong bg-surface-2 px-2.5 font-mono text-xs font-semibold text-accent">
          404
        </div>
        <h1 className="text-xl font-semibold tracking-title text-foreground">This route doesn't exist.</h1>
        <p className="mt-2 text-sm text-muted">
          The page you tried to open isn't part of Vantoro. It may have been renamed, or the link is stale.
        </p>
        <div className="mt-6 flex gap-2">
          <Button variant="accent" onClick={() => navigate("/")}>
            <House />
            Back to Today
          </Button>
          <Button variant="secondary" onClick={() => navigate(-1)}>
            <ArrowLeft />
            Previous page
          </Button>
        </div>
        <footer className="mt-7 flex items-center gap-2 border-t border-hairline pt-4 text-xs text-muted">
          <Kbd>Ctrl K</Kbd> opens the command palette
        </footer>
      </section>
    </Page>
  );
}
