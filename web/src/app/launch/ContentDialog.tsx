// The "New content item" dialog: date, platform, title, status, link and notes.
import { Input, Label, Textarea } from "@/components/ui/Field";
import { FormDialog } from "@/components/ui/FormDialog";
import { Select } from "@/components/ui/Select";
import { CONTENT_STATUSES, PLATFORMS, type ContentForm } from "./logic";

const options = (values: readonly string[]) => values.map((v) => ({ value: v, label: v }));

export interface ContentDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  form: ContentForm;
  onChange: (form: ContentForm) => void;
  onSubmit: () => Promise<boolean>;
}

export function ContentDialog({ open, onOpenChange, form, onChange, onSubmit }: ContentDialogProps) {
  const set = (patch: Partial<ContentForm>) => onChange({ ...form, ...patch });
  return (
    <FormDialog open={open} onOpenChange={onOpenChange} title="New content item" onSubmit={onSubmit}>
      <div className="grid grid-cols-2 gap-4">
        <div>
          <Label htmlFor="content-date">Date</Label>
          <Input id="content-date" type="date" value={form.date} onChange={(e) => set({ date: e.target.value })} />
        </div>
        <div>
          <Label htmlFor="content-platform">Platform</Label>
          <Select id="content-platform" aria-label="Platform" value={form.platform} onValueChange={(v) => set({ platform: v })} options={options(PLATFORMS)} />
        </div>
      </div>
      <div>
        <Label htmlFor="content-title">
          Title <span className="text-danger" aria-hidden>*</span>
        </Label>
        <Input id="content-title" data-autofocus aria-required value={form.title} onChange={(e) => set({ title: e.target.value })} />
      </div>
      <div className="grid grid-cols-2 gap-4">
        <div>
          <Label htmlFor="content-status">Status</Label>
          <Select id="content-status" aria-label="Status" value={form.status} onValueChange={(v) => set({ status: v })} options={options(CONTENT_STATUSES)} />
        </div>
        <div>
          <Label htmlFor="content-link">Link</Label>
          <Input id="content-link" type="url" placeholder="https://…" value={form.link} onChange={(e) => set({ link: e.target.value })} />
        </div>
      </div>
      <div>
        <Label htmlFor="content-notes">Notes</Label>
        <Textarea id="content-notes" className="min-h-24" value={form.notes} onChange={(e) => set({ notes: e.target.value })} />
      </div>
    </FormDialog>
  );
}
