// The Interviews page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Interviews" subtitle="Transcripts and the signals heard in them." />;
}
