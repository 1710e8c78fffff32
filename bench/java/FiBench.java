// Reference timings from the Java Fast Infoset library, for the Fast Infoset
// benchmark: reading a Fast Infoset file while touching every attribute
// value, and writing the same content (typed values kept typed).
//
//   java -cp <classes>:FastInfoset.jar FiBench read|write <in.finf> <out.finf> <runs>
//
// Each mode warms up first, then prints the best of <runs> timed runs as
// "RESULT java-<mode> <ms> <peak kB> 0 0".

import com.sun.xml.fastinfoset.sax.SAXDocumentParser;
import com.sun.xml.fastinfoset.sax.SAXDocumentSerializer;
import org.jvnet.fastinfoset.sax.EncodingAlgorithmAttributes;
import org.jvnet.fastinfoset.sax.EncodingAlgorithmContentHandler;
import org.jvnet.fastinfoset.sax.helpers.EncodingAlgorithmAttributesImpl;
import org.xml.sax.Attributes;
import org.xml.sax.helpers.DefaultHandler;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

public class FiBench {
    static double sink;

    // Touches every attribute value, in its typed form when it is encoded.
    static final class Toucher extends DefaultHandler {
        @Override
        public void startElement(String uri, String local, String qname, Attributes attributes) {
            EncodingAlgorithmAttributes typed =
                attributes instanceof EncodingAlgorithmAttributes ? (EncodingAlgorithmAttributes) attributes : null;
            for (int i = 0; i < attributes.getLength(); i++) {
                Object data = typed != null ? typed.getAlgorithmData(i) : null;
                if (data instanceof double[]) {
                    for (double d : (double[]) data) sink += d;
                } else if (data instanceof int[]) {
                    for (int v : (int[]) data) sink += v;
                } else if (data instanceof long[]) {
                    for (long v : (long[]) data) sink += (v & 0xff);
                } else if (data != null) {
                    sink += 1;
                } else {
                    sink += attributes.getValue(i).length();
                }
            }
        }
    }

    // The document as events, recorded once so that writing is timed alone.
    static final class Recorder extends DefaultHandler {
        final List<Object[]> events = new ArrayList<>();
        @Override
        public void startElement(String uri, String local, String qname, Attributes attributes) {
            // Encoded values are copied in their encoded form, one by one (the
            // library's bulk copy of encoded attributes fails beyond eight).
            EncodingAlgorithmAttributesImpl copy = new EncodingAlgorithmAttributesImpl();
            EncodingAlgorithmAttributes typed =
                attributes instanceof EncodingAlgorithmAttributes ? (EncodingAlgorithmAttributes) attributes : null;
            for (int i = 0; i < attributes.getLength(); i++) {
                Object data = typed != null ? typed.getAlgorithmData(i) : null;
                int algorithm = typed != null ? typed.getAlgorithmIndex(i) : -1;
                if (data != null && algorithm >= 0 && algorithm < 32) {
                    copy.addAttributeWithBuiltInAlgorithmData(attributes.getURI(i), attributes.getLocalName(i),
                        attributes.getQName(i), algorithm, data);
                } else {
                    copy.addAttribute(attributes.getURI(i), attributes.getLocalName(i), attributes.getQName(i),
                        attributes.getType(i), attributes.getValue(i));
                }
            }
            events.add(new Object[] {uri, local, qname, copy});
        }
        @Override
        public void startPrefixMapping(String prefix, String uri) {
            events.add(new Object[] {prefix, uri});
        }
        @Override
        public void endElement(String uri, String local, String qname) {
            events.add(new Object[] {uri, local, qname});
        }
        @Override
        public void characters(char[] ch, int start, int length) {
            events.add(new Object[] {new String(ch, start, length)});
        }
    }

    static void parse(String path, DefaultHandler handler) throws Exception {
        try (InputStream in = new BufferedInputStream(new FileInputStream(path), 1 << 16)) {
            SAXDocumentParser parser = new SAXDocumentParser();
            parser.setContentHandler(handler);
            // With an algorithm handler set, the parser hands encoded attribute
            // values over as typed objects instead of converting them to text.
            parser.setEncodingAlgorithmContentHandler(new EncodingAlgorithmContentHandler() {
                @Override
                public void octets(String uri, int algorithm, byte[] b, int start, int length) {
                    sink += length;
                }
                @Override
                public void object(String uri, int algorithm, Object o) {
                    sink += 1;
                }
            });
            parser.parse(in);
        }
    }

    static void write(List<Object[]> events, String path) throws Exception {
        try (OutputStream out = new BufferedOutputStream(new FileOutputStream(path), 1 << 16)) {
            SAXDocumentSerializer s = new SAXDocumentSerializer();
            s.setOutputStream(out);
            s.startDocument();
            for (Object[] e : events) {
                if (e.length == 4) {
                    s.startElement((String) e[0], (String) e[1], (String) e[2], (Attributes) e[3]);
                } else if (e.length == 3) {
                    s.endElement((String) e[0], (String) e[1], (String) e[2]);
                } else if (e.length == 2) {
                    s.startPrefixMapping((String) e[0], (String) e[1]);
                } else {
                    char[] text = ((String) e[0]).toCharArray();
                    s.characters(text, 0, text.length);
                }
            }
            s.endDocument();
        }
    }

    static long peakKb() throws Exception {
        for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
            if (line.startsWith("VmHWM:")) {
                return Long.parseLong(line.replaceAll("[^0-9]", ""));
            }
        }
        return 0;
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 4) {
            System.err.println("usage: FiBench read|write <in.finf> <out.finf> <runs>");
            System.exit(2);
        }
        final String mode = args[0], in = args[1], out = args[2];
        final int runs = Math.max(1, Integer.parseInt(args[3]));
        final int warmup = 3;
        Recorder recorder = null;
        if (mode.equals("write")) {
            recorder = new Recorder();
            parse(in, recorder);
        }
        double best = Double.MAX_VALUE;
        for (int i = 0; i < warmup + runs; i++) {
            long t0 = System.nanoTime();
            if (mode.equals("read")) {
                parse(in, new Toucher());
            } else {
                write(recorder.events, out);
            }
            double ms = (System.nanoTime() - t0) / 1e6;
            if (i >= warmup) best = Math.min(best, ms);
        }
        System.out.printf(java.util.Locale.ROOT, "RESULT java-%s %.3f %d 0 0%n", mode, best, peakKb());
        if (sink == 42.4242) System.out.println();
    }
}
