// Development-only gallery of the shared pieces in every theme (served by `npm run dev` at
// /gallery.html; not part of the build). ?theme=NAME picks the theme, ?dialog=wide opens a dialog.
import { Inbox, Plus, Trash2 } from "lucide-react";
import { StrictMode, useState } from "react";
import { createRoot } from "react-dom/client";
import { Badge, type BadgeTone } from "./components/ui/Badge";
import { Button, type ButtonSize, type ButtonVariant } from "./components/ui/Button";
import { Card } from "./components/ui/Card";
import { Dialog } from "./components/ui/Dialog";
import { EmptyState } from "./components/ui/EmptyState";
import { Input, Label, Textarea } from "./components/ui/Field";
import { PageHeader } from "./components/ui/PageHeader";
import { Select } from "./components/ui/Select";
import { Switch } from "./components/ui/Switch";
import { ConfirmDialog } from "./components/ui/ConfirmDialog";
import { FormDialog } from "./components/ui/FormDialog";
import { ListState } from "./components/ui/ListState";
import { Sheet } from "./components/ui/Sheet";
import { VirtualList } from "./components/ui/VirtualList";
import { SegmentedTabs, Tabs, TabsContent } from "./components/ui/Tabs";
import { TooltipProvider } from "./components/ui/Tooltip";
import { saveThen } from "./lib/hostData";
import "./index.css";

const params = new URLSearchParams(location.search);
document.documentElement.setAttribute("data-theme", params.get("theme") ?? "dark");

const VARIANTS: ButtonVariant[] = ["default", "accent", "secondary", "ghost", "outline", "danger", "link"];
const SIZES: ButtonSize[] = ["sm", "default", "lg"];
const TONES: BadgeTone[] = ["default", "accent", "success", "warning", "danger", "muted"];

function Gallery() {
  const [stage, setStage] = useState("trial");
  const [on, setOn] = useState(true);
  const [tab, setTab] = useState("one");
  const [dialog, setDialog] = useState(params.get("dialog"));
  return (
    <TooltipProvider>
      <div className="h-full overflow-y-auto bg-background p-8 text-foreground">
        <PageHeader
          title="Shared pieces"
          subtitle="Buttons, badges, cards, fields and dialogs"
          actions={
            <Button variant="accent">
              <Plus />
              New record
            </Button>
          }
        />
        <div className="grid grid-cols-2 gap-5">
          <Card title="Buttons" extra={<Badge tone="accent">7 variants</Badge>}>
            <div className="flex flex-col gap-3">
              {SIZES.map((size) => (
                <div key={size} className="flex flex-wrap items-center gap-2">
                  {VARIANTS.map((v) => (
                    <Button key={v} variant={v} size={size}>
                      {v}
                    </Button>
                  ))}
                </div>
              ))}
              <div className="flex items-center gap-2">
                <Button size="icon" variant="secondary" aria-label="Delete">
                  <Trash2 />
                </Button>
                <Button disabled variant="accent">
                  Disabled
                </Button>
              </div>
            </div>
          </Card>
          <Card title="Badges and controls">
            <div className="flex flex-wrap gap-2">
              {TONES.map((t) => (
                <Badge key={t} tone={t}>
                  {t}
                </Badge>
              ))}
            </div>
            <div className="mt-5 grid grid-cols-2 gap-3">
              <div>
                <Label htmlFor="g-name">Name</Label>
                <Input id="g-name" placeholder="Mira Castell" />
              </div>
              <div>
                <Label htmlFor="g-stage">Stage</Label>
                <Select
                  id="g-stage"
                  value={stage}
                  onValueChange={setStage}
                  options={["waitlist", "trial", "paying", "churned"].map((v) => ({ value: v, label: v }))}
                />
              </div>
              <div className="col-span-2">
                <Label htmlFor="g-notes">Notes</Label>
                <Textarea id="g-notes" placeholder="Anything worth remembering…" />
              </div>
              <label className="flex items-center gap-2 text-[13px]">
                <Switch checked={on} onCheckedChange={setOn} aria-label="Reminders" /> Reminders
              </label>
              <Tabs value={tab} onValueChange={setTab}>
                <SegmentedTabs
                  value={tab}
                  layoutId="gallery-tabs"
                  items={[
                    { value: "one", label: "Week" },
                    { value: "two", label: "Day" },
                  ]}
                />
                <TabsContent value="one" />
                <TabsContent value="two" />
              </Tabs>
            </div>
            <div className="mt-5 flex gap-2">
              <Button variant="secondary" onClick={() => setDialog("normal")}>
                Normal dialog
              </Button>
              <Button variant="secondary" onClick={() => setDialog("wide")}>
                Wide dialog
              </Button>
            </div>
          </Card>
          <div className="col-span-2">
            <EmptyState
              icon={Inbox}
              title="No interviews yet"
              description="Paste a transcript and the assistant pulls out signals, tools and quotes."
              action={<Button variant="accent">Add interview</Button>}
            />
          </div>
          <KitStates />
        </div>
        <Dialog
          open={dialog !== null}
          onOpenChange={(o) => !o && setDialog(null)}
          wide={dialog === "wide"}
          title={dialog === "wide" ? "New interview" : "Delete customer?"}
          description={dialog === "wide" ? "Paste the transcript; extraction runs later." : "This cannot be undone."}
          footer={
            <>
              <Button variant="ghost" onClick={() => setDialog(null)}>
                Cancel
              </Button>
              <Button variant={dialog === "wide" ? "accent" : "danger"}>{dialog === "wide" ? "Save" : "Delete"}</Button>
            </>
          }
        >
          {dialog === "wide" && <Textarea placeholder="Transcript…" className="min-h-40" />}
        </Dialog>
      </div>
    </TooltipProvider>
  );
}

const ROWS = Array.from({ length: 2000 }, (_, i) => ({ id: `r${i}`, name: `Customer ${i + 1}` }));
const noop = async () => {};

// The kit: the four list states, a long virtual list, and the form, confirm and sheet overlays.
function KitStates() {
  const [form, setForm] = useState(false);
  const [confirm, setConfirm] = useState(false);
  const [sheet, setSheet] = useState(false);
  const [name, setName] = useState("");
  const empty = { icon: Inbox, title: "No customers yet", newLabel: "New customer" };
  return (
    <>
      <Card title="List states" className="col-span-2" bodyClassName="grid grid-cols-4 gap-3">
        <ListState state={{ data: undefined, error: null, loading: true, reload: noop }} empty={empty}>
          {() => null}
        </ListState>
        <ListState state={{ data: undefined, error: "database error: locked", loading: false, reload: noop }} empty={empty}>
          {() => null}
        </ListState>
        <ListState state={{ data: [], error: null, loading: false, reload: noop }} empty={empty}>
          {() => null}
        </ListState>
        <div className="h-64 overflow-y-auto rounded-lg border border-border">
          <VirtualList
            items={ROWS}
            getKey={(r) => r.id}
            estimateSize={36}
            renderItem={(r) => <div className="flex h-9 items-center border-b border-hairline px-3 text-sm">{r.name}</div>}
          />
        </div>
      </Card>
      <div className="col-span-2 flex gap-2">
        <Button variant="secondary" onClick={() => setForm(true)}>Form dialog (fails when name is "x")</Button>
        <Button variant="secondary" onClick={() => setConfirm(true)}>Confirm dialog</Button>
        <Button variant="secondary" onClick={() => setSheet(true)}>Sheet</Button>
      </div>
      <FormDialog
        open={form}
        onOpenChange={setForm}
        title="New customer"
        submitDisabled={!name.trim()}
        onSubmit={() =>
          saveThen(() => (name === "x" ? Promise.reject("database error: refused") : Promise.resolve()), { label: "customer" })
        }
      >
        <div>
          <Label htmlFor="k-name">Name</Label>
          <Input id="k-name" value={name} onChange={(e) => setName(e.target.value)} />
        </div>
      </FormDialog>
      <ConfirmDialog open={confirm} onOpenChange={setConfirm} title="Delete customer?" description="This cannot be undone." onConfirm={noop} />
      <Sheet open={sheet} onOpenChange={setSheet} title="Details" description="A side sheet">
        <div className="px-5 text-sm text-muted">Body</div>
      </Sheet>
    </>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Gallery />
  </StrictMode>,
);
